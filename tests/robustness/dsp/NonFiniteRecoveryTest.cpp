#include "dsp/PedalKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{
constexpr int blockSize = 256;

class NonFiniteRecovery : public testing::TestWithParam<PedalKind>
{
protected:
    // Noise through the rig; the number of non-finite output samples.
    int processNoise (PedalRig& rig, int numBlocks, float badValue = 0.0f, bool withBadValue = false)
    {
        int nonFinite = 0;
        std::vector<float> block (blockSize);

        for (int b = 0; b < numBlocks; ++b)
        {
            for (auto& x : block)
                x = noise (generator);

            if (withBadValue)
                block[blockSize / 2] = badValue;

            rig.process (block.data(), blockSize);

            for (auto x : block)
                nonFinite += std::isfinite (x) ? 0 : 1;
        }

        return nonFinite;
    }

    std::mt19937 generator { 5 };
    std::uniform_real_distribution<float> noise { -0.5f, 0.5f };
};
} // namespace

// One bad sample may spoil the block it arrives in; the next block of
// finite input must come out finite. No state of a pedal may keep it.
TEST_P (NonFiniteRecovery, BadInputSampleIsForgottenByTheNextBlock)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 1.0e30f, -std::numeric_limits<float>::max() };

    for (const float value : bad)
    {
        SCOPED_TRACE (testing::Message() << "input " << value);
        PedalRig rig (GetParam());
        rig.prepare (48000.0, blockSize);
        ASSERT_EQ (processNoise (rig, 10), 0);
        processNoise (rig, 1, value, true);
        EXPECT_EQ (processNoise (rig, 1), 0) << "the block right after";
        EXPECT_EQ (processNoise (rig, 100), 0) << "the blocks after that";
    }
}

// A knob value that is not a number (the processor hands the pedals its
// parameter mirrors): once the knob is a number again, the sound must come
// back, at the latest when the cross-fade to the new value is over.
TEST_P (NonFiniteRecovery, NaNKnobIsForgottenOnceTheKnobIsANumberAgain)
{
    for (int knob = 0; knob < 5; ++knob)
    {
        SCOPED_TRACE (testing::Message() << "knob " << knob);
        PedalRig rig (GetParam());
        rig.prepare (48000.0, blockSize);
        ASSERT_EQ (processNoise (rig, 10), 0);
        rig.sliders[knob] = std::numeric_limits<float>::quiet_NaN();
        processNoise (rig, 5);
        rig.sliders[knob] = 0.3f;
        processNoise (rig, 70); // at most two cross-fades of 8000 samples
        EXPECT_EQ (processNoise (rig, 200), 0);
    }
}

INSTANTIATE_TEST_SUITE_P (Pedals, NonFiniteRecovery, testing::ValuesIn (pedalKinds()),
                          [] (const auto& info) { return info.param.name; });
