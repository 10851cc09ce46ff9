#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <ostream>

// What a stretch of output holds: non-finite and subnormal samples, the
// largest magnitude (NaN once a NaN came by, so no bound passes it) and the
// sum of the finite samples for the mean.
struct SampleScan
{
    long nonFinite = 0;
    long subnormal = 0;
    float peak = 0.0f;
    double sum = 0.0;
    long count = 0;

    void add (const float* data, int n);
    // Channels [0, numChannels) of buffer, samples [start, start + n).
    void add (const juce::AudioBuffer<float>& buffer, int numChannels, int start, int n);
    void add (const SampleScan& other);

    bool allFinite() const { return nonFinite == 0; }
    bool clean() const { return nonFinite == 0 && subnormal == 0; }
    double mean() const { return count > 0 ? sum / (double) count : 0.0; }
};

std::ostream& operator<< (std::ostream& os, const SampleScan& scan);

// Uniform white noise in [-amplitude, amplitude] on channels [0, numChannels).
void fillNoise (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, juce::Random& random,
                float amplitude = 1.0f);
