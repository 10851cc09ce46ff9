// The high-gain pedal's floor, per channel: input high-pass, pre-filter, gain
// filter, zero-stuffing and the anti-imaging cascade, stage 1, the inter-stage
// band-pass and low-pass, stage 2, the coupling band-pass, stage 3 with its
// bias, the anti-aliasing cascade and decimation, equaliser and output shelf.
// The cabinet is off by default.

#include "benchmarks/floors/FloorScratch.h"
#include "benchmarks/floors/PedalFloor.h"

#include "dsp/ZIIRFilter.h"
#include "dsp/ZIIRFilterChain.h"
#include "dsp/ZVector_vDSP.h"
#include "pedals/drive/Oversampling.h"
#include "pedals/drive/SkarnelProcessorFilters.h"
#include "pedals/drive/Waveshaper.h"
#include "pedals/highgain/VorthalProcessor.h"
#include "pedals/highgain/VorthalProcessorFilters.h"

namespace floors
{
namespace
{
constexpr float defaultKnob = 0.5f;

struct VorthalChannel
{
    void prepare (double rate, int factorToUse)
    {
        factor = factorToUse;
        const double oversampledRate = factor * rate;
        design (input, 1, false, VorthalFilters::inputHighPass (rate));
        design (pre, 2, false, VorthalFilters::preFilter (rate));
        design (gain, 2, false, VorthalFilters::gainFilter (rate, defaultKnob));
        design (up, 4, true, SkarnelFilters::oversamplingLowPass (oversampledRate, factor));
        design (bandPass, 2, false, VorthalFilters::interStageBandPass (oversampledRate));
        design (lowPass, 1, false, VorthalFilters::interStageLowPass (oversampledRate));
        design (coupling, 4, false, VorthalFilters::couplingFilter (oversampledRate));
        design (down, 4, true, SkarnelFilters::oversamplingLowPass (oversampledRate, 1));
        design (eq, 3, false, SkarnelFilters::equaliser (rate, defaultKnob, defaultKnob, defaultKnob));
        design (output, 1, false, SkarnelFilters::outputShelf (rate));
    }

    template <std::size_t Size>
    static void design (std::unique_ptr<ZIIRFilter>& f, int size, bool cascade, const std::array<double, Size>& c)
    {
        ZIIRFilter::createFilter (f, size, cascade);
        f->setCoeffIIRFilter (c.data());
    }

    void process (float* x, int n, float* w1) noexcept
    {
        const int k = n * factor;
        int upPhase = 0, downPhase = 0;
        input->applyIIRFilter (x, n);
        pre->applyIIRFilter (x, n);
        gain->applyIIRFilter (x, n);
        upsample (*up, x, n, factor, upPhase, w1);
        ZVector::exponentialRatio (ratio1, w1, k);
        applyIIRFilterChainRatioFilter (*bandPass, *lowPass, ratio2, *coupling, w1, k);
        ZVector::exponentialRatio (ratio3, w1, k);
        downsample (*down, w1, k, factor, downPhase, x);
        eq->applyIIRFilter (x, n);
        output->applyIIRFilter (x, n);
    }

    int factor = 1;
    const ZVector::ExponentialRatio ratio1 = ratioOf (VorthalProcessor::stage1), ratio2 = ratioOf (VorthalProcessor::stage2),
                                    ratio3 = ratioOf (VorthalProcessor::stage3);
    std::unique_ptr<ZIIRFilter> input, pre, gain, up, bandPass, lowPass, coupling, down, eq, output;
};

class VorthalFloor final : public PedalFloor
{
public:
    std::string pedal() const override { return "Vorthal"; }

    void prepare (double sampleRate, int maxBlock) override
    {
        const int factor = overSamplingFactorFor (sampleRate, true);
        left.prepare (sampleRate, factor);
        right.prepare (sampleRate, factor);
        w1.allocate (maxBlock * factor);
    }

    void process (float* l, float* r, int n) noexcept override
    {
        left.process (l, n, w1.get());
        right.process (r, n, w1.get());
    }

private:
    VorthalChannel left, right;
    FloorScratch w1;
};
} // namespace

std::unique_ptr<PedalFloor> makeVorthalFloor()
{
    return std::make_unique<VorthalFloor>();
}
} // namespace floors
