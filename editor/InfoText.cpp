/*
 * Builds the information overlay's text from the platform macros, the plug-in's wrapper type and
 * the sample rate. On macOS the whole name is fixed per processor. Elsewhere an operating-system
 * name gets an architecture suffix, falling back to the system-reported name and no suffix.
 */
#include "editor/InfoText.h"

#include <cstdio>

juce::String platformName()
{
   #if JUCE_MAC && JUCE_INTEL
    return "macOS Intel";
   #elif JUCE_MAC && JUCE_ARM
    return "macOS Apple Silicon";
   #else
    #if JUCE_WINDOWS
     const juce::String os = "Windows";
    #elif JUCE_LINUX
     const juce::String os = "Linux";
    #else
     const juce::String os = juce::SystemStats::getOperatingSystemName();
    #endif
    #if JUCE_INTEL && JUCE_64BIT
     return os + " x86-64";
    #elif JUCE_INTEL
     return os + " x86";
    #elif JUCE_ARM && JUCE_64BIT
     return os + " ARM64";
    #elif JUCE_ARM
     return os + " ARM";
    #else
     return os;
    #endif
   #endif
}

juce::String pluginFormatName (juce::AudioProcessor::WrapperType wrapperType)
{
    switch (wrapperType)
    {
        case juce::AudioProcessor::wrapperType_VST3:        return "VST3";
        case juce::AudioProcessor::wrapperType_AudioUnit:   return "Audio Unit";
        case juce::AudioProcessor::wrapperType_AudioUnitv3: return "AUv3";
        case juce::AudioProcessor::wrapperType_Standalone:  return "Standalone";
        default:                                             return {};
    }
}

juce::String formatSampleRate (double sampleRate)
{
    char text[64];
    // %g keeps up to six significant digits and drops trailing zeros: 48000.0 gives "48000",
    // 88200.5 gives "88200.5". The 64-byte buffer holds any %g form of a double.
    std::snprintf (text, sizeof (text), "%g", sampleRate);
    return juce::String (text);
}

juce::String buildInfoText (juce::AudioProcessor::WrapperType wrapperType, double sampleRate)
{
    auto text = platformName() + " (v)";

    // An unrecognised wrapper gives an empty format, and the " - " separator is left out with it.
    // A VST3 build on 64-bit Windows gives "Windows x86-64 (v) - VST3".
    if (const auto format = pluginFormatName (wrapperType); format.isNotEmpty())
        text << " - " << format;

    text << "\n" << "Sample rate: " << formatSampleRate (sampleRate) << " Hz";
    return text;
}
