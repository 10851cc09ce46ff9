// The drive pedal's cost per stereo frame: one SkarnelProcessor per channel
// sharing the processor's work buffers, 512-sample blocks, knobs resting or
// moving (cross-fades running), and the same work stage by stage. The
// pedal's recursion bound is timed in recursion_bounds.cpp.

#include "benchmarks/PedalBenchmarkSupport.h"
#include "pedals/drive/SkarnelProcessor.h"
#include "pedals/drive/Waveshaper.h"

using namespace pedalbench;

namespace
{
// The pedal's filters, designed as a prepared pedal has them, one set per channel.
struct ChannelFilters : FrameFilters
{
    explicit ChannelFilters (double rate) : FrameFilters (rate)
    {
        const double oversampledRate = factor * rate;
        makeFilter (input, 1, false, SkarnelFilters::inputHighPass (rate));
        makeFilter (gain, 3, false, SkarnelFilters::gainFilter (rate, 0.6f));
        makeFilter (interStage, 1, false, SkarnelFilters::interStageLowPass (oversampledRate));
        makeFilter (coupling, 5, false, SkarnelFilters::couplingFilter (oversampledRate));
    }

    std::unique_ptr<ZIIRFilter> input, gain, interStage, coupling;
};

enum class Stage
{
    frontEnd,           // input high-pass, offset and gain filter (base rate)
    oversamplingFilters, // stuffing, up- and down-sampling low-passes, decimation
    waveshapers,        // both gain stages (oversampled)
    interStage,         // first-order low-pass between the stages (oversampled)
    couplingFilter,     // fifth-order band-pass (oversampled)
    equaliserAndCabinet // equaliser, level, output shelf and cabinet (base rate)
};

void runStage (Stage stage, ChannelFilters& f, float* x, float* w1, float* w2, float* w3)
{
    const int n = blockSize;
    const int k = n * f.factor;
    switch (stage)
    {
        case Stage::frontEnd:
            f.input->applyIIRFilter (x, n);
            for (int i = 0; i < n; ++i)
                x[i] += 0.0174f;
            f.gain->applyIIRFilter (x, n);
            break;
        case Stage::oversamplingFilters:
            f.runOversampling (x, w1);
            break;
        case Stage::waveshapers:
            applyWaveshaper (SkarnelProcessor::stage1, w1, w2, w3, k);
            applyWaveshaper (SkarnelProcessor::stage2, w1, w2, w3, k);
            break;
        case Stage::interStage:
            f.interStage->applyIIRFilter (w1, k);
            break;
        case Stage::couplingFilter:
            f.coupling->applyIIRFilter (w1, k);
            break;
        case Stage::equaliserAndCabinet:
            f.runEqualiserAndCabinet (x);
            break;
    }
}

void BM_SkarnelStage (benchmark::State& state, Stage stage)
{
    const bool startsOversampled = stage == Stage::waveshapers || stage == Stage::interStage || stage == Stage::couplingFilter;
    runStageOnBothChannels<ChannelFilters> (state, startsOversampled,
                                            [stage] (ChannelFilters& f, float* x, float* w1, float* w2, float* w3)
                                            { runStage (stage, f, x, w1, w2, w3); });
}
} // namespace

BENCHMARK (runStereoPedal<SkarnelProcessor>)->Name ("BM_SkarnelStereo")->Apply (stereoPedalArguments);

#define SKARNEL_STAGE(name) \
    BENCHMARK_CAPTURE (BM_SkarnelStage, name, Stage::name)->ArgName ("rate")->Arg (44100)->Arg (48000)->Arg (96000)
SKARNEL_STAGE (frontEnd);
SKARNEL_STAGE (oversamplingFilters);
SKARNEL_STAGE (waveshapers);
SKARNEL_STAGE (interStage);
SKARNEL_STAGE (couplingFilter);
SKARNEL_STAGE (equaliserAndCabinet);
