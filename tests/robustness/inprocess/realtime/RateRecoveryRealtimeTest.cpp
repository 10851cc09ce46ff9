#include "common/RobustnessCases.h"
#include "common/SampleScan.h"
#include "inprocess/ProcessorHarness.h"
#include "tests/core/RealtimeProbe.h"

#include <gtest/gtest.h>

// The first block at a usable rate after a prepare at an unusable one
// designs every filter of the pedals (and the phaser's oscillator) on the
// audio thread, and the blocks after it run the warm-up the prepare could
// not: all in place, without allocating or locking.
TEST (Realtime, TheBlocksAfterAnUnusablePrepareAllocateNothing)
{
    constexpr int blockSize = 512;

    for (const auto& bad : cases::unusableSampleRates)
        for (const double usable : { 48000.0, 96000.0 })
        {
            SCOPED_TRACE (testing::Message() << bad.name << ", then " << usable << " Hz");
            ProcessorHarness h;
            h.prepare (bad.rate, blockSize);
            h.processor().setRateAndBufferSizeDetails (usable, blockSize);

            juce::AudioBuffer<float> block (2, blockSize);
            juce::Random random (3);
            SampleScan warmUp, after;
            // half a second of blocks warms up, then it plays
            const int warming = (int) (0.5 * usable / blockSize);

            RealtimeProbe::arm();
            for (int b = 0; b < warming + 3; ++b)
            {
                fillNoise (block, 2, blockSize, random);
                h.process (block);
                (b < warming ? warmUp : after).add (block, 2, 0, blockSize);
            }
            const auto counts = RealtimeProbe::disarm();

            EXPECT_EQ (counts.allocations, 0);
            EXPECT_EQ (counts.releases, 0);
            EXPECT_EQ (counts.locks, 0);

            EXPECT_TRUE (warmUp.allFinite()) << warmUp;
            EXPECT_EQ (warmUp.peak, 0.0f);
            EXPECT_TRUE (after.allFinite()) << after;
            EXPECT_GT (after.peak, 0.0f); // it played, so it designed and warmed up
        }
}
