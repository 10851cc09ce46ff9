#include "common/RobustnessCases.h"
#include "common/SampleScan.h"
#include "inprocess/ProcessorHarness.h"
#include "tests/StickyWorst.h"

#include <gtest/gtest.h>

namespace
{
constexpr int blockSize = 512;

// The same noise for every processor of a case, block after block.
juce::AudioBuffer<float> noiseBlock (int index)
{
    juce::Random random (1000 + index);
    juce::AudioBuffer<float> block (2, blockSize);
    fillNoise (block, 2, blockSize, random, 0.5f);
    return block;
}

// 0: the defaults; otherwise a random setting of the pedal's knobs and
// switches loud enough to compare, with the pedal on. The level knobs keep
// their defaults: a level set before a prepare is ramped to in the first
// block after it, which the recovered plug-in did during its warm-up.
void applySetting (ProcessorHarness& h, int setting)
{
    if (setting == 0)
        return;
    juce::Random random (setting);
    auto values = h.randomValues (random);
    const auto defaults = h.values();
    for (size_t i = 0; i < values.size(); ++i)
        if (! h.isSwitch ((int) i))
            values[i] = 0.4f + 0.6f * values[i];
    for (const char* level : { "inlevel", "outlevel" })
        values[(size_t) h.indexOf (level)] = defaults[(size_t) h.indexOf (level)];
    h.setAll (values);
    h.set (h.indexOf ("pbypass"), 0.0f);
}

// The blocks of a prepare's warm-up at rate: half a second, at least one.
int warmUpBlocks (double rate)
{
    const int blocks = (int) (0.5 * rate / blockSize);
    return blocks < 2 ? 1 : blocks;
}
} // namespace

// A host prepares at a rate no pedal can use, then sets a usable rate and
// sends blocks without preparing again. Blocks at the unusable rate are
// silent. From the first block at the usable rate the pedals run the warm-up
// their prepare could not, one block's worth at a time, and the plug-in is
// silent meanwhile; then it plays exactly as a plug-in prepared at that
// moment. Signal goes in from the first block on.
TEST (RateRecovery, APrepareAtAnUnusableRateRecoversWhenAUsableRateArrives)
{
    for (const auto& bad : cases::unusableSampleRates)
        for (const double usable : { 48000.0, 96000.0 })
            for (const int setting : { 0, 7 })
            {
                SCOPED_TRACE (testing::Message() << bad.name << ", then " << usable << " Hz, setting " << setting);
                ProcessorHarness recovered, reference;
                applySetting (recovered, setting);
                applySetting (reference, setting);
                recovered.prepare (bad.rate, blockSize);

                SampleScan beforeRate;
                for (int b = 0; b < 2; ++b)
                {
                    auto block = noiseBlock (-1 - b);
                    recovered.process (block);
                    beforeRate.add (block, 2, 0, blockSize);
                }
                EXPECT_EQ (beforeRate.peak, 0.0f);
                EXPECT_TRUE (beforeRate.allFinite());

                recovered.processor().setRateAndBufferSizeDetails (usable, blockSize);

                const int warming = warmUpBlocks (usable);
                float warmUpPeak = 0.0f, worst = 0.0f, loudest = 0.0f;
                for (int b = 0; b < warming + 40; ++b)
                {
                    if (b == warming)
                        reference.prepare (usable, blockSize);
                    auto got = noiseBlock (b);
                    auto expected = got;
                    recovered.process (got);
                    if (b >= warming)
                        reference.process (expected);

                    for (int ch = 0; ch < 2; ++ch)
                        for (int i = 0; i < blockSize; ++i)
                        {
                            const float y = got.getSample (ch, i);
                            if (b < warming)
                            {
                                raiseWorst (warmUpPeak, std::abs (y));
                                continue;
                            }
                            raiseWorst (worst, std::abs (y - expected.getSample (ch, i)));
                            raiseWorst (loudest, std::abs (expected.getSample (ch, i)));
                        }
                }

                EXPECT_EQ (warmUpPeak, 0.0f) << "silent while the pedals warm up";
                EXPECT_EQ (worst, 0.0f) << "then as a plug-in prepared at that moment";
                EXPECT_GT (loudest, 1.0e-2f); // both play: equal outputs mean something
            }
}
