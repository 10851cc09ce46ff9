// The drive pedal's floor, per channel: input high-pass and bias, gain filter,
// zero-stuffing and the anti-imaging cascade, stage 1, the inter-stage
// low-pass and coupling band-pass, stage 2, the anti-aliasing cascade and
// decimation, equaliser and output shelf. The cabinet is off by default.

#include "benchmarks/floors/FloorScratch.h"
#include "benchmarks/floors/PedalFloor.h"

#include "dsp/ZIIRFilter.h"
#include "dsp/ZIIRFilterChain.h"
#include "dsp/ZVector_vDSP.h"
#include "dsp/ZVector_vDSP.h"
#include "pedals/drive/Oversampling.h"
#include "pedals/drive/SkarnelProcessor.h"
#include "pedals/drive/SkarnelProcessorFilters.h"
#include "pedals/drive/Waveshaper.h"

namespace floors
{
namespace
{
constexpr float defaultKnob = 0.5f;

struct SkarnelChannel
{
    void prepare (double rate, int factorToUse)
    {
        factor = factorToUse;
        const double oversampledRate = factor * rate;
        design (input, 1, false, SkarnelFilters::inputHighPass (rate));
        design (gain, 3, false, SkarnelFilters::gainFilter (rate, defaultKnob));
        design (up, 4, true, SkarnelFilters::oversamplingLowPass (oversampledRate, factor));
        design (interStage, 1, false, SkarnelFilters::interStageLowPass (oversampledRate));
        design (coupling, 5, false, SkarnelFilters::couplingFilter (oversampledRate));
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
        ZVector::addScalar (x, SkarnelProcessor::inputOffset, x, n);
        gain->applyIIRFilter (x, n);
        upsample (*up, x, n, factor, upPhase, w1);
        ZVector::exponentialRatio (ratio1, w1, k);
        applyIIRFilterChain (*interStage, *coupling, w1, k);
        ZVector::exponentialRatio (ratio2, w1, k);
        downsample (*down, w1, k, factor, downPhase, x);
        eq->applyIIRFilter (x, n);
        output->applyIIRFilter (x, n);
    }

    int factor = 1;
    const ZVector::ExponentialRatio ratio1 = ratioOf (SkarnelProcessor::stage1), ratio2 = ratioOf (SkarnelProcessor::stage2);
    std::unique_ptr<ZIIRFilter> input, gain, up, interStage, coupling, down, eq, output;
};

class SkarnelFloor final : public PedalFloor
{
public:
    std::string pedal() const override { return "Skarnel"; }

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
    SkarnelChannel left, right;
    FloorScratch w1;
};
} // namespace

std::unique_ptr<PedalFloor> makeSkarnelFloor()
{
    return std::make_unique<SkarnelFloor>();
}
} // namespace floors
