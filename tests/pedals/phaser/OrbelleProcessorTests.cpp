// The per-channel pedal's life: its warm-up, blocks of any length, and what
// it does when the processor could not give it every work buffer.

#include "pedals/phaser/OrbelleProcessor.h"
#include "OrbelleTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace orbelle_test;

namespace
{
// Tests the per-channel pedal by driving OrbelleProcessor directly through prepareToPlay and
// processBlock, using work buffers and knobs from the test rig. A subclass that overrides
// processBlock counts and inspects the warm-up passes that prepareToPlay makes. run feeds a
// two-tone signal through a prepared pedal block by block, writing a swept or resting control
// signal into work buffer 1 before each block. Outputs for different block lengths or dropped
// buffers can then be compared sample by sample.
constexpr double sampleRate = 48000.0;

// Counts the warm-up's passes and checks what each is handed.
class WarmUpWatcher : public OrbelleProcessor
{
public:
    void processBlock (float* channelData, double rate, int numSamples, bool highQuality,
                       bool* buttons, float* sliders, float** workBuffers) override
    {
        ++passes;
        // Equality with workBuffers[0] shows the warm-up runs in place on work buffer 0; each flag
        // is ANDed, so one bad pass keeps it false.
        handedSilentBuffer = handedSilentBuffer && channelData == workBuffers[0];
        handedBlockSize = handedBlockSize && numSamples == expectedSize;
        handedSilence = handedSilence && std::all_of (channelData, channelData + numSamples,
                                                      [] (float v) { return v == 0.0f; });
        // Forwarding lets the real warm-up still change the pedal's state, as it would unwatched.
        OrbelleProcessor::processBlock (channelData, rate, numSamples, highQuality, buttons, sliders, workBuffers);
    }

    int expectedSize = 0;
    int passes = 0;
    bool handedSilentBuffer = true, handedBlockSize = true, handedSilence = true;
};

// A control signal that sweeps the whole range, so every branch of the
// transistor model runs.
void sweepControl (float* control, int start, int n)
{
    // Centred on the rest level -1.085 and swinging 0.9 either way; using start + i keeps the
    // phase continuous across blocks, so every block length sees the same control sequence.
    for (int i = 0; i < n; ++i)
        control[i] = -1.085f + 0.9f * (float) std::sin (0.0021 * (start + i));
}

std::vector<float> music (int numSamples)
{
    std::vector<float> s = sine (220.0, sampleRate, 0.4f, numSamples);
    const std::vector<float> high = sine (3100.0, sampleRate, 0.2f, numSamples);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] += high[i];
    return s;
}

// Runs a pedal prepared for preparedSize over signal in blocks of
// blockLength, with the swept control; dropped names a work buffer handed
// as null (-1: none; 5: the whole array).
std::vector<float> run (std::vector<float> signal, int preparedSize, int blockLength, int dropped = -1,
                        bool restControl = false)
{
    const int total = (int) signal.size();
    // Sized for the larger of the two, so a block longer than the prepared size still fits in
    // buffer 1.
    WorkBuffers buffers (std::max (preparedSize, blockLength));
    Knobs knobs;
    bool button = false;
    OrbelleProcessor pedal;
    // Buffer 1 holds the rest level before the prepare, so the warm-up passes run on it.
    std::fill (buffers[1], buffers[1] + preparedSize, -1.085f);
    pedal.prepareToPlay (sampleRate, preparedSize, true, &button, knobs.data(), buffers.data());

    // The drop comes after the prepare, so only the processing blocks see the null; dropped equal
    // to numWorkBuffers hands a null array instead.
    if (dropped >= 0 && dropped < numWorkBuffers)
        buffers.drop (dropped);
    float** handed = dropped == numWorkBuffers ? nullptr : buffers.data();

    for (int start = 0; start < total; start += blockLength)
    {
        // The last block may be short: 8192 samples in blocks of 100 gives 81 full blocks and one
        // of 92.
        const int n = std::min (blockLength, total - start);
        if (restControl)
            std::fill (buffers[1], buffers[1] + n, -1.085f);
        else
            sweepControl (buffers[1], start, n);
        // Processes in place on the by-value copy, so the returned signal is the output.
        pedal.processBlock (signal.data() + start, sampleRate, n, true, &button, knobs.data(), handed);
    }
    return signal;
}

// Indexes b by a's positions, so b must be at least as long as a.
double largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        raiseWorst (worst, (double) std::fabs (a[i] - b[i]));
    return worst;
}
} // namespace

TEST (OrbelleProcessor, WarmUpRunsHalfASecondOfSilence)
{
    struct Case { double rate; int block; int passes; };
    // Expected passes are half a second at the rate divided by the block, truncated, never below
    // one: 24000 / 512 = 46.875 gives 46, 24000 / 12001 gives 1, and 24000 / 24001 rounds to 0 but
    // still runs 1.
    const Case cases[] = {
        { 48000.0, 512, 46 }, { 44100.0, 512, 43 }, { 96000.0, 128, 375 },
        { 48000.0, 12000, 2 }, { 48000.0, 12001, 1 }, { 48000.0, 24001, 1 }, { 48000.0, 96000, 1 },
    };
    for (const Case& c : cases)
    {
        WorkBuffers buffers (c.block);
        // Buffer 0 is filled with 0.25 over all its 4 x block floats, so handedSilence passing
        // shows the warm-up clears it before use.
        std::fill (buffers[0], buffers[0] + 4 * c.block, 0.25f);
        std::fill (buffers[1], buffers[1] + c.block, -1.085f);
        Knobs knobs;
        bool button = false;
        WarmUpWatcher pedal;
        pedal.expectedSize = c.block;
        pedal.prepareToPlay (c.rate, c.block, true, &button, knobs.data(), buffers.data());

        EXPECT_EQ (pedal.passes, c.passes) << c.rate << " Hz, blocks of " << c.block;
        EXPECT_TRUE (pedal.handedSilentBuffer && pedal.handedBlockSize && pedal.handedSilence);
    }
}

TEST (OrbelleProcessor, BlockLengthDoesNotChangeTheSound)
{
    const std::vector<float> input = music (8192);
    const std::vector<float> reference = run (input, 256, 256);

    for (int length : { 1, 100, 1024, 8192 }) // the longer ones exceed the prepared size
    {
        const std::vector<float> output = run (input, 256, length);
        EXPECT_LT (largestDifference (output, reference), 1e-6) << "blocks of " << length;
    }
    EXPECT_GT (largestDifference (reference, input), 0.1); // the pedal did act
}

TEST (OrbelleProcessor, MissingScratchBuffersDoNotChangeTheSound)
{
    const std::vector<float> input = music (4096);
    const std::vector<float> reference = run (input, 512, 512);
    // Buffers 2 to 4 are the scratch ones; running without any one of them must match the full set
    // within 1e-6.
    for (int dropped : { 2, 3, 4 })
        EXPECT_LT (largestDifference (run (input, 512, 512, dropped), reference), 1e-6) << "buffer " << dropped;
}

TEST (OrbelleProcessor, MissingControlSignalHoldsTheRestLevel)
{
    const std::vector<float> input = music (4096);
    const std::vector<float> atRest = run (input, 512, 512, -1, true);
    // Without buffer 1, or without the array, the output must match a run whose control is held at
    // -1.085.
    for (int dropped : { 1, numWorkBuffers })
        EXPECT_LT (largestDifference (run (input, 512, 512, dropped), atRest), 1e-6) << "buffer " << dropped;
}

TEST (OrbelleProcessor, NothingToProcessIsLeftAlone)
{
    WorkBuffers buffers (64);
    std::fill (buffers[1], buffers[1] + 64, -1.085f);
    Knobs knobs;
    bool button = false;
    OrbelleProcessor pedal;
    pedal.prepareToPlay (sampleRate, 64, true, &button, knobs.data(), buffers.data());

    // A null channel and a zero-length block must both return without touching anything; the 0.5
    // fill checks the second.
    pedal.processBlock (nullptr, sampleRate, 64, true, &button, knobs.data(), buffers.data());
    std::vector<float> block (64, 0.5f);
    pedal.processBlock (block.data(), sampleRate, 0, true, &button, knobs.data(), buffers.data());
    EXPECT_TRUE (std::all_of (block.begin(), block.end(), [] (float v) { return v == 0.5f; }));

    // Without the silent channel there is nothing to warm up on; the
    // transistors wait at their rest resistance.
    buffers.drop (0);
    pedal.prepareToPlay (sampleRate, 64, true, &button, knobs.data(), buffers.data());
    EXPECT_EQ (pedal.getStageResistance (0), 600.0);
    // A null array likewise skips the warm-up, checked here on the last stage.
    pedal.prepareToPlay (sampleRate, 64, true, &button, knobs.data(), nullptr);
    EXPECT_EQ (pedal.getStageResistance (5), 600.0);
}
