// The drive pedal's floor, per channel: input high-pass and bias, gain filter,
// zero-stuffing and the anti-imaging cascade, stage 1, the inter-stage
// low-pass and coupling band-pass, stage 2, the anti-aliasing cascade and
// decimation, equaliser and output shelf. The cabinet is off by default.

#include "benchmarks/floors/DriveFloor.h"

#include "dsp/ZIIRFilter.h"
#include "dsp/ZIIRFilterChain.h"
#include "dsp/ZVector_vDSP.h"
#include "pedals/drive/SkarnelProcessor.h"
#include "pedals/drive/SkarnelProcessorFilters.h"
#include "pedals/drive/Waveshaper.h"

namespace floors
{
namespace
{
struct SkarnelChannel : DriveChannelEnds
{
    void prepare (double rate, int factorToUse)
    {
        prepareEnds (rate, factorToUse);
        const double oversampledRate = factor * rate;
        design (input, 1, false, SkarnelFilters::inputHighPass (rate));
        design (gain, 3, false, SkarnelFilters::gainFilter (rate, defaultKnob));
        design (interStage, 1, false, SkarnelFilters::interStageLowPass (oversampledRate));
        design (coupling, 5, false, SkarnelFilters::couplingFilter (oversampledRate));
    }

    void process (float* x, int n, float* w1) noexcept
    {
        const int k = n * factor;
        input->applyIIRFilter (x, n);
        ZVector::addScalar (x, SkarnelProcessor::inputOffset, x, n);
        gain->applyIIRFilter (x, n);
        upsampleInto (x, n, w1);
        ZVector::exponentialRatio (ratio1, w1, k);
        applyIIRFilterChain (*interStage, *coupling, w1, k);
        ZVector::exponentialRatio (ratio2, w1, k);
        downsampleAndFinish (w1, n, x);
    }

    const ZVector::ExponentialRatio ratio1 = ratioOf (SkarnelProcessor::stage1), ratio2 = ratioOf (SkarnelProcessor::stage2);
    std::unique_ptr<ZIIRFilter> input, gain, interStage, coupling;
};
} // namespace

std::unique_ptr<PedalFloor> makeSkarnelFloor()
{
    return std::make_unique<DriveFloor<SkarnelChannel>> ("Skarnel");
}
} // namespace floors
