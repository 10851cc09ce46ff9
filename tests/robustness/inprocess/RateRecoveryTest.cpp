#include "common/SampleScan.h"
#include "inprocess/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <limits>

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

// 0: the defaults; otherwise a random setting loud enough to compare, with
// the pedal on.
void applySetting (ProcessorHarness& h, int setting)
{
    if (setting == 0)
        return;
    juce::Random random (setting);
    auto values = h.randomValues (random);
    for (size_t i = 0; i < values.size(); ++i)
        if (! h.isSwitch ((int) i))
            values[i] = 0.4f + 0.6f * values[i];
    h.setAll (values);
    h.set (h.indexOf ("pbypass"), 0.0f);
}
} // namespace

// A host prepares before it knows its rate (0, NaN, a negative or an
// infinite value), then sets a usable rate and sends blocks without preparing
// again. Blocks at the unusable rate are silent; from the first block at the
// usable rate the plug-in plays, finite, and settles on what a plug-in
// prepared at that rate gives. That one ran the pedals' warm-up (half a
// second of silence) and the recovered one did not, so the two are compared
// once that difference has died away: from one second on, where the drive
// family's slowest filters have long settled, to rounding.
TEST (RateRecovery, APrepareAtAnUnusableRateRecoversWhenAUsableRateArrives)
{
    const double unusableRates[] = { 0.0, std::numeric_limits<double>::quiet_NaN(), -44100.0,
                                     std::numeric_limits<double>::infinity() };
    const double usableRates[] = { 48000.0, 96000.0 };

    for (const double unusable : unusableRates)
        for (const double usable : usableRates)
            for (const int setting : { 0, 7 })
            {
                SCOPED_TRACE (testing::Message() << unusable << " Hz, then " << usable << " Hz, setting " << setting);
                ProcessorHarness reference, recovered;
                applySetting (reference, setting);
                applySetting (recovered, setting);
                reference.prepare (usable, blockSize);
                recovered.prepare (unusable, blockSize);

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

                const int blocks = (int) (1.5 * usable / blockSize);
                const int settled = (int) (1.0 * usable / blockSize);
                SampleScan scan;
                float worst = 0.0f, loudest = 0.0f;
                for (int b = 0; b < blocks; ++b)
                {
                    auto expected = noiseBlock (b);
                    auto got = expected;
                    reference.process (expected);
                    recovered.process (got);
                    scan.add (got, 2, 0, blockSize);

                    if (b < settled)
                        continue;
                    for (int ch = 0; ch < 2; ++ch)
                        for (int i = 0; i < blockSize; ++i)
                        {
                            const float difference = std::abs (got.getSample (ch, i) - expected.getSample (ch, i));
                            if (! (difference <= worst))
                                worst = difference; // a NaN sticks
                            loudest = juce::jmax (loudest, std::abs (expected.getSample (ch, i)));
                        }
                }

                EXPECT_TRUE (scan.clean()) << scan;
                EXPECT_LE (worst, 1.0e-4f);
                EXPECT_GT (loudest, 1.0e-2f); // both play: equal outputs mean something
            }
}
