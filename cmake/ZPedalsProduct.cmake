# The shared framework's sources: processor, state, constants and editor.
# They never name a product: each product supplies thisProduct().
file(GLOB ZPEDALS_FRAMEWORK_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/core/*.cpp
  ${PROJECT_SOURCE_DIR}/editor/*.cpp)
set(ZPEDALS_OWN_WARNINGS "-Wall;-Wextra;-Werror;-Wno-dangling-pointer")

# For tests and tools: the framework compiled once against the shared JUCE
# library. Test executables add a product's glue (or a test product).
if(ZPEDALS_BUILD_TESTS AND ZPEDALS_FRAMEWORK_SOURCES)
  add_library(zpedals_framework STATIC ${ZPEDALS_FRAMEWORK_SOURCES})
  target_include_directories(zpedals_framework PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(zpedals_framework PUBLIC zpedals_juce zpedals_vector PRIVATE zpedals_warnings)
endif()

# zpedals_add_product(<Name> CODE <4 chars> DSP <dsp library>
#   SOURCES <product glue and panel sources> ART <picture folders> [AU])
# The product's pictures are every PNG of its ART folders; the shared ones in
# resources/common are always added. Each product embeds its own copy.
# Makes one plug-in: VST3 everywhere, and an Audio Unit on Apple when AU is given.
# With tests on, also <Name>_glue: the same product glue for in-process tests.
function(zpedals_add_product name)
  cmake_parse_arguments(P "AU" "CODE;DSP" "SOURCES;ART" ${ARGN})
  set(formats VST3)
  if(P_AU AND APPLE)
    list(APPEND formats AU)
  endif()

  juce_add_plugin(${name}
    PRODUCT_NAME "${name}"
    VERSION ${PROJECT_VERSION}
    COMPANY_NAME "Zorvane"
    COMPANY_WEBSITE "https://www.zorvane.example"
    COMPANY_EMAIL "support@zorvane.example"
    PLUGIN_MANUFACTURER_CODE Zrvn
    PLUGIN_CODE ${P_CODE}
    FORMATS ${formats}
    VST3_CATEGORIES Fx Zorvane
    AU_MAIN_TYPE kAudioUnitType_Effect
    AU_EXPORT_PREFIX ${name}AU
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE)

  set(art_globs ${PROJECT_SOURCE_DIR}/resources/common/*.png)
  foreach(d ${P_ART})
    list(APPEND art_globs ${d}/*.png)
  endforeach()
  file(GLOB art CONFIGURE_DEPENDS ${art_globs})
  juce_add_binary_data(${name}Art
    HEADER_NAME ${name}Art.h NAMESPACE ${name}Art SOURCES ${art})
  set_target_properties(${name}Art PROPERTIES
    POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden)

  target_sources(${name} PRIVATE ${ZPEDALS_FRAMEWORK_SOURCES} ${P_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PUBLIC ${ZPEDALS_JUCE_DEFINITIONS} JUCE_VST3_CAN_REPLACE_VST2=0)
  target_link_libraries(${name}
    PRIVATE
      ${P_DSP}
      ${name}Art
      juce::juce_audio_utils
      juce::juce_audio_processors
      juce::juce_gui_extra
    PUBLIC
      juce::juce_recommended_config_flags)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # Warnings fatal for our sources, not for JUCE's module sources.
  set_source_files_properties(${ZPEDALS_FRAMEWORK_SOURCES} ${P_SOURCES} TARGET_DIRECTORY ${name}
    PROPERTIES COMPILE_OPTIONS "${ZPEDALS_OWN_WARNINGS}")

  if(TARGET zpedals_framework)
    add_library(${name}_glue INTERFACE)
    target_sources(${name}_glue INTERFACE ${P_SOURCES})
    target_link_libraries(${name}_glue INTERFACE zpedals_framework ${P_DSP} ${name}Art)
  endif()
endfunction()
