#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace zpedals::host
{
// A generated test signal, written on the command line as
//   sine[:frequency[:amplitude]]           default 440 Hz, 0.5
//   noise[:amplitude[:seed]]               white, uniform; default 0.5, seed 1
//   sweep[:from[:to[:amplitude]]]          logarithmic; default 20 Hz to 20 kHz, 0.5
//   silence
// Noise differs per channel (seed + channel); the others are the same on every channel.
struct SignalSpec
{
    enum class Kind { sine, noise, sweep, silence };

    Kind kind = Kind::silence;
    double frequency = 440.0;     // sine; sweep start
    double endFrequency = 20000.0; // sweep end
    float amplitude = 0.5f;
    int seed = 1;

    // Throws std::invalid_argument on text it cannot read.
    static SignalSpec parse (const juce::String& text);
    juce::String describe() const;
};

juce::AudioBuffer<float> generateSignal (const SignalSpec& shape, double sampleRate, int numSamples, int numChannels);
} // namespace zpedals::host
