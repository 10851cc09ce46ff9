# Compile definitions Debian's JUCE 7.0.5 needs wherever its modules compile.
set(ZPEDALS_JUCE_DEFINITIONS
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=0
  JUCE_USE_FLAC=0
  JUCE_USE_OGGVORBIS=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# Fonts: our editor asks for "Arial"; see editor/ for the fallback.
if(ZPEDALS_BUILD_TESTS)
  # JUCE's modules compiled once for every test and tool executable,
  # hosting code (VST3 and LV2) included.
  add_library(zpedals_juce STATIC)
  target_link_libraries(zpedals_juce
    PRIVATE
      juce::juce_audio_utils
      juce::juce_audio_processors
      juce::juce_gui_extra
      juce::juce_dsp
    PUBLIC
      juce::juce_recommended_config_flags
      juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
  target_compile_definitions(zpedals_juce PUBLIC
    ${ZPEDALS_JUCE_DEFINITIONS}
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_LV2=1
    JUCE_STANDALONE_APPLICATION=1)
  target_compile_definitions(zpedals_juce INTERFACE
    $<TARGET_PROPERTY:zpedals_juce,COMPILE_DEFINITIONS>)
  target_include_directories(zpedals_juce INTERFACE
    $<TARGET_PROPERTY:zpedals_juce,INCLUDE_DIRECTORIES>)
  set_target_properties(zpedals_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()
