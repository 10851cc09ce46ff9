/*
 * Pregenerates a fixed cycle of two-channel uniform noise at construction and copies any requested
 * block out of it, wrapping the block number around the cycle.
 */
#include "tools/compare/StereoNoise.h"

#include <random>

namespace compare
{
StereoNoise::StereoNoise (double sampleRate, int blockSize, double seconds)
    : length (blockSize), blocks (juce::jmax (1, (int) (seconds * sampleRate / blockSize)))
{
    noise.setSize (2, blocks * length);
    std::mt19937 generator (20240613u);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (c, i, uniform (generator));
}

void StereoNoise::load (long block, juce::AudioBuffer<float>& stereo) const
{
    // With 375 blocks, block 400 wraps to block 25, which starts at sample 12800.
    const int start = (int) (block % blocks) * length;
    for (int c = 0; c < 2; ++c)
        stereo.copyFrom (c, 0, noise, c, start, length);
}
} // namespace compare
