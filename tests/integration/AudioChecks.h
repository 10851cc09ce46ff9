#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Sample checks over a range of a buffer (all channels).
struct SampleCounts
{
    int nonFinite = 0;
    int subnormal = 0;
};

SampleCounts countBadSamples (const juce::AudioBuffer<float>& buffer, int start, int length);
float peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int length);
double meanOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int length);
double rmsOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int length);
// True when both hold the same samples, bit for bit.
bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);
// Signals joined end to end (same channel count).
juce::AudioBuffer<float> joined (std::initializer_list<const juce::AudioBuffer<float>*> parts);
