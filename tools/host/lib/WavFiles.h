#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace zpedals::host
{
struct AudioClip
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

// Reads a WAV (or AIFF) file whole. Returns false and fills error on failure.
bool readAudioFile (const juce::File& file, AudioClip& clip, juce::String& error);

// Writes 24-bit PCM, or 32-bit float when floatingPoint is set (lossless for
// comparing renders). Returns false and fills error on failure.
bool writeWavFile (const juce::File& file, const AudioClip& clip, juce::String& error, bool floatingPoint = false);

// Band-limited sample-rate conversion for feeding a file to a plug-in at
// another rate than it was recorded at.
juce::AudioBuffer<float> resample (const juce::AudioBuffer<float>& input, double fromRate, double toRate);
} // namespace zpedals::host
