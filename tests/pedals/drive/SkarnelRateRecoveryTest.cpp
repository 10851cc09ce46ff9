#include <gtest/gtest.h>

#include <limits>

#include "pedals/drive/RateRecoveryCheck.h"
#include "pedals/drive/SkarnelProcessor.h"

using namespace drivetest;

TEST (SkarnelProcessor, RecoversFromAPrepareAtAnUnusableRateOnItsFirstUsableBlock)
{
    checkRateRecovery<SkarnelProcessor>();
}

// Half a second at an infinite rate is no count of blocks: the prepare runs
// the one block it runs for any rate it cannot use.
TEST (SkarnelProcessor, APrepareAtAnUnusableRateRunsOneWarmUpBlock)
{
    for (const double rate : { std::numeric_limits<double>::infinity(), 0.0, -48000.0,
                               std::numeric_limits<double>::quiet_NaN() })
    {
        WorkBuffers buffers (512);
        Controls c;
        SkarnelProbe pedal;
        pedal.prepareToPlay (rate, 512, true, &c.cabSim, c.sliders, buffers.get());
        EXPECT_EQ (pedal.blocksProcessed, 1) << rate;
    }
}
