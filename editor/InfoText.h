#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The texts of the information overlay, built from what the running
// plug-in knows about itself.

// "Linux x86-64", "macOS Intel", "macOS Apple Silicon", "Windows x86-64", ...
juce::String platformName();

// "VST3", "Audio Unit", "AUv3", "Standalone"; empty for any other wrapper.
juce::String pluginFormatName (juce::AudioProcessor::WrapperType);

// Up to six significant digits, no trailing zeros: 44100 -> "44100".
juce::String formatSampleRate (double sampleRate);

// Two lines: platform and format, then the sample rate.
juce::String buildInfoText (juce::AudioProcessor::WrapperType, double sampleRate);
