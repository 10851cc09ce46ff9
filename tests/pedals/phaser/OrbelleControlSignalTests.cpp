// The control signal the oscillator writes for the all-pass networks: its
// level before the first block, its swing and centre, and its continuity
// whatever the host does with blocks, bypass and buffers.

#include "pedals/phaser/OrbelleLFO.h"
#include "OrbelleTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

using namespace orbelle_test;

namespace
{
constexpr double sampleRate = 48000.0;

struct Block
{
    int length;
    bool bypass = false;
    bool withoutControlBuffer = false;
};

// Control signal of a whole run, block after block, from one oscillator
// prepared for preparedSize samples.
std::vector<float> controlSignal (const Knobs& startKnobs, int preparedSize, const std::vector<Block>& blocks)
{
    int longest = preparedSize;
    for (const Block& b : blocks)
        longest = std::max (longest, b.length);
    WorkBuffers buffers (longest);
    Knobs knobs = startKnobs;
    bool button = false;
    OrbelleLFO lfo;
    lfo.prepareCoreToPlay (sampleRate, preparedSize, true, &button, knobs.data(), false, buffers.data());

    std::vector<float> signal;
    for (const Block& b : blocks)
    {
        float* handed[numWorkBuffers];
        std::copy (buffers.data(), buffers.data() + numWorkBuffers, handed);
        if (b.withoutControlBuffer)
            handed[1] = nullptr;
        lfo.processCore (sampleRate, b.length, true, &button, knobs.data(), b.bypass, handed);
        if (b.withoutControlBuffer)
            signal.insert (signal.end(), (std::size_t) b.length, 0.0f);
        else
            signal.insert (signal.end(), buffers[1], buffers[1] + b.length);
    }
    return signal;
}

std::vector<Block> evenBlocks (int length, int count)
{
    return std::vector<Block> ((std::size_t) count, Block { length });
}

Knobs lively()
{
    Knobs knobs;
    knobs.speed = 0.9f;
    knobs.depth = 0.8f;
    knobs.bias = 0.3f;
    knobs.ramp = 0.0f;
    return knobs;
}

void expectSameSignal (const std::vector<float>& actual, const std::vector<float>& expected, std::size_t from = 0)
{
    ASSERT_EQ (actual.size(), expected.size());
    double worst = 0.0;
    for (std::size_t i = from; i < actual.size(); ++i)
        raiseWorst (worst, (double) std::fabs (actual[i] - expected[i]));
    EXPECT_LT (worst, 1e-6);
}
} // namespace

TEST (OrbelleControlSignal, PrepareLeavesTheRestLevelForTheWarmUp)
{
    const int block = 300;
    WorkBuffers buffers (block);
    std::fill (buffers[1], buffers[1] + 4 * block, 5.0f);
    Knobs knobs = lively();
    bool button = false;
    OrbelleLFO lfo;
    lfo.prepareCoreToPlay (sampleRate, block, true, &button, knobs.data(), false, buffers.data());

    EXPECT_TRUE (std::all_of (buffers[1], buffers[1] + block, [] (float v) { return v == -1.085f; }));
    EXPECT_TRUE (std::all_of (buffers[1] + block, buffers[1] + 4 * block, [] (float v) { return v == 5.0f; }));
}

TEST (OrbelleControlSignal, DepthSetsTheSwingAndBiasTheCentre)
{
    // At the slowest speed one cycle lasts 22.5 s. The 0.117 s output
    // smoother rounds the triangle's corners by 4 f tau ln 2 of the swing.
    const double frequency = 0.0443475923;
    const double cornerLoss = 4.0 * frequency * 0.117 * std::log (2.0);
    const int period = (int) (sampleRate / frequency);

    struct Case { float depth; float bias; double amplitude; double centre; };
    const Case cases[] = {
        { 0.0f, 0.5f, -0.03, -1.085 }, // inverted, and nearly flat
        { 0.5f, 0.5f, 0.52, -1.085 },
        { 1.0f, 0.5f, 1.07, -1.085 },
        { 1.0f, 0.0f, 1.07, -0.585 },
        { 0.25f, 1.0f, 0.245, -1.585 },
    };
    for (const Case& c : cases)
    {
        Knobs knobs;
        knobs.speed = 0.0f;
        knobs.depth = c.depth;
        knobs.bias = c.bias;
        const std::vector<float> signal = controlSignal (knobs, 4800, evenBlocks (4800, 2 * period / 4800 + 2));

        // Second cycle: the smoother has long settled.
        const auto cycle = signal.begin() + period;
        // minmax_element steps over a NaN: the swing would look right without it.
        ASSERT_TRUE (std::all_of (cycle, cycle + period, [] (float v) { return std::isfinite (v); }))
            << "depth " << c.depth;
        const auto [low, high] = std::minmax_element (cycle, cycle + period);
        const double swing = 0.5 * ((double) *high - (double) *low);
        EXPECT_NEAR (swing, std::fabs (c.amplitude) * (1.0 - cornerLoss), 2e-3 * std::fabs (c.amplitude))
            << "depth " << c.depth;
        EXPECT_NEAR (0.5 * ((double) *high + (double) *low), c.centre, 1e-4) << "bias " << c.bias;

        // The triangle starts at +amplitude, so half a cycle later it sits
        // below the centre, or above it when the swing is inverted.
        const double halfway = (double) signal[(std::size_t) (period + period / 2 + (int) (0.117 * sampleRate))];
        EXPECT_EQ (halfway < c.centre, c.amplitude > 0.0) << "depth " << c.depth;
    }
}

TEST (OrbelleControlSignal, ContinuousAcrossBlockSizesBypassAndLongBlocks)
{
    const std::vector<float> reference = controlSignal (lively(), 256, evenBlocks (256, 60));

    // Odd sizes, single samples, a bypassed stretch and blocks longer than
    // the prepared size: the phase simply carries on.
    std::vector<Block> uneven = { { 1 }, { 7 }, { 248 }, { 256, true }, { 100, true }, { 1000 },
                                  { 3 }, { 2000, true }, { 453 }, { 256 }, { 4096 }, { 4096 } };
    int total = 0;
    for (const Block& b : uneven)
        total += b.length;
    uneven.push_back ({ 60 * 256 - total });

    expectSameSignal (controlSignal (lively(), 256, uneven), reference);
}

TEST (OrbelleControlSignal, BlocksWithoutControlBufferKeepThePhaseRunning)
{
    const std::vector<float> reference = controlSignal (lively(), 512, evenBlocks (512, 40));

    std::vector<Block> blocks = evenBlocks (512, 40);
    for (int b = 5; b < 15; ++b)
        blocks[(std::size_t) b].withoutControlBuffer = true;
    const std::vector<float> signal = controlSignal (lively(), 512, blocks);

    // The output smoother skipped those blocks, so give it 10 time constants.
    expectSameSignal (signal, reference, (std::size_t) (15 * 512 + (int) (1.17 * sampleRate)));
    for (std::size_t i = 0; i < 5 * 512; ++i)
        ASSERT_EQ (signal[i], reference[i]);
}

TEST (OrbelleControlSignal, GlideWithoutIncrementBufferSoundsTheSame)
{
    Knobs knobs = lively();
    knobs.ramp = 0.5f;
    const int block = 512;
    const std::vector<float> reference = controlSignal (knobs, block, evenBlocks (block, 40));

    // Preparing for an impossible block size leaves the oscillator without
    // its increment buffer.
    WorkBuffers buffers (block);
    bool button = false;
    OrbelleLFO lfo;
    lfo.prepareCoreToPlay (sampleRate, INT_MAX, true, &button, knobs.data(), false, nullptr);
    std::vector<float> signal;
    double shown = 0.0;
    for (int b = 0; b < 40; ++b)
    {
        lfo.processCore (sampleRate, block, true, &button, knobs.data(), false, buffers.data());
        signal.insert (signal.end(), buffers[1], buffers[1] + block);
        lfo.getCoreProcessorData (&shown, 1);
    }
    if (shown != 1.0)
        GTEST_SKIP() << "this machine granted the oversized increment buffer";

    expectSameSignal (signal, reference);
}

TEST (OrbelleControlSignal, MissingKnobsAndBuffersAreNeverRead)
{
    OrbelleLFO lfo;
    lfo.prepareCoreToPlay (sampleRate, 128, true, nullptr, nullptr, false, nullptr);
    lfo.processCore (sampleRate, 128, true, nullptr, nullptr, false, nullptr);
    double shown = -1.0;
    lfo.getCoreProcessorData (&shown, 1);
    EXPECT_EQ (shown, 0.0); // all knobs read as 0: the slowest speed
}
