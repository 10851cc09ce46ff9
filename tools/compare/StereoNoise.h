#pragma once

// The input every contestant gets: the same stereo white noise (independent
// channels, uniform in [-0.5, 0.5], fixed seed), handed out block by block
// and repeating after a few seconds.

#include <juce_audio_basics/juce_audio_basics.h>

namespace compare
{
class StereoNoise
{
public:
    StereoNoise (double sampleRate, int blockSize, double seconds = 4.0);

    // Block number `block` of the cycle into the buffer's two channels.
    void load (long block, juce::AudioBuffer<float>& stereo) const;

    int blockSize() const noexcept { return length; }

private:
    int length;
    int blocks;
    juce::AudioBuffer<float> noise;
};
} // namespace compare
