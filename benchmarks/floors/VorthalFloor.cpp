// The high-gain pedal's floor, per channel: input high-pass, pre-filter, gain
// filter, zero-stuffing and the anti-imaging cascade, stage 1, the inter-stage
// band-pass and low-pass, stage 2, the coupling band-pass, stage 3 with its
// bias, the anti-aliasing cascade and decimation, equaliser and output shelf.
// The cabinet is off by default.

#include "benchmarks/floors/DriveFloor.h"

#include "dsp/ZIIRFilter.h"
#include "dsp/ZIIRFilterChain.h"
#include "dsp/ZVector_vDSP.h"
#include "pedals/drive/Waveshaper.h"
#include "pedals/highgain/VorthalProcessor.h"
#include "pedals/highgain/VorthalProcessorFilters.h"

namespace floors
{
namespace
{
struct VorthalChannel : DriveChannelEnds
{
    void prepare (double rate, int factorToUse)
    {
        prepareEnds (rate, factorToUse);
        const double oversampledRate = factor * rate;
        design (input, 1, false, VorthalFilters::inputHighPass (rate));
        design (pre, 2, false, VorthalFilters::preFilter (rate));
        design (gain, 2, false, VorthalFilters::gainFilter (rate, defaultKnob));
        design (bandPass, 2, false, VorthalFilters::interStageBandPass (oversampledRate));
        design (lowPass, 1, false, VorthalFilters::interStageLowPass (oversampledRate));
        design (coupling, 4, false, VorthalFilters::couplingFilter (oversampledRate));
    }

    void process (float* x, int n, float* w1) noexcept
    {
        const int k = n * factor;
        input->applyIIRFilter (x, n);
        pre->applyIIRFilter (x, n);
        gain->applyIIRFilter (x, n);
        upsampleInto (x, n, w1);
        ZVector::exponentialRatio (ratio1, w1, k);
        applyIIRFilterChainRatioFilter (*bandPass, *lowPass, ratio2, *coupling, w1, k);
        ZVector::exponentialRatio (ratio3, w1, k);
        downsampleAndFinish (w1, n, x);
    }

    const ZVector::ExponentialRatio ratio1 = ratioOf (VorthalProcessor::stage1), ratio2 = ratioOf (VorthalProcessor::stage2),
                                    ratio3 = ratioOf (VorthalProcessor::stage3);
    std::unique_ptr<ZIIRFilter> input, pre, gain, bandPass, lowPass, coupling;
};
} // namespace

std::unique_ptr<PedalFloor> makeVorthalFloor()
{
    return std::make_unique<DriveFloor<VorthalChannel>> ("Vorthal");
}
} // namespace floors
