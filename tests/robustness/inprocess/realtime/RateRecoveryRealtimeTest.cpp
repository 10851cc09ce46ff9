#include "common/SampleScan.h"
#include "inprocess/ProcessorHarness.h"
#include "tests/core/RealtimeProbe.h"

#include <gtest/gtest.h>

#include <limits>

// The first block at a usable rate after a prepare at an unusable one
// designs every filter of the pedals (and the phaser's oscillator) on the
// audio thread: in place, without allocating or locking.
TEST (Realtime, TheFirstUsableBlockAfterAnUnusablePrepareAllocatesNothing)
{
    constexpr int blockSize = 512;

    for (const double unusable : { 0.0, std::numeric_limits<double>::quiet_NaN(), -48000.0 })
        for (const double usable : { 48000.0, 96000.0 })
        {
            SCOPED_TRACE (testing::Message() << unusable << " Hz, then " << usable << " Hz");
            ProcessorHarness h;
            h.prepare (unusable, blockSize);
            h.processor().setRateAndBufferSizeDetails (usable, blockSize);

            juce::AudioBuffer<float> block (2, blockSize);
            juce::Random random (3);
            fillNoise (block, 2, blockSize, random);

            RealtimeProbe::arm();
            h.process (block);
            const auto counts = RealtimeProbe::disarm();

            EXPECT_EQ (counts.allocations, 0);
            EXPECT_EQ (counts.releases, 0);
            EXPECT_EQ (counts.locks, 0);

            SampleScan scan;
            scan.add (block, 2, 0, blockSize);
            EXPECT_TRUE (scan.allFinite()) << scan;
            EXPECT_GT (scan.peak, 0.0f); // it played, so it designed
        }
}
