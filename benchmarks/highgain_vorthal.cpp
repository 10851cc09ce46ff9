// The high-gain pedal's cost per stereo frame, beside the drive pedal's
// (drive_skarnel.cpp: run both with --benchmark_filter='Skarnel|Vorthal'):
// one VorthalProcessor per channel sharing the processor's work buffers,
// 512-sample blocks, knobs resting or moving, and the same work stage by
// stage. Its core differs from the drive's: a third exponential stage and two
// more recursive filters at the oversampled rate. The pedal's recursion
// bound is timed in recursion_bounds.cpp.

#include "benchmarks/PedalBenchmarkSupport.h"
#include "pedals/drive/Waveshaper.h"
#include "pedals/highgain/VorthalProcessor.h"
#include "pedals/highgain/VorthalProcessorFilters.h"

using namespace pedalbench;

namespace
{
// The pedal's own filters, designed as a prepared pedal has them, one set per channel.
struct VorthalFilterSet : FrameFilters
{
    explicit VorthalFilterSet (double rate) : FrameFilters (rate)
    {
        const double oversampledRate = factor * rate;
        makeFilter (input, 1, false, VorthalFilters::inputHighPass (rate));
        makeFilter (pre, 2, false, VorthalFilters::preFilter (rate));
        makeFilter (gain, 2, false, VorthalFilters::gainFilter (rate, 0.6f));
        makeFilter (bandPass, 2, false, VorthalFilters::interStageBandPass (oversampledRate));
        makeFilter (lowPass, 1, false, VorthalFilters::interStageLowPass (oversampledRate));
        makeFilter (coupling, 4, false, VorthalFilters::couplingFilter (oversampledRate));
    }

    int oversampledCount() const { return blockSize * factor; }

    std::unique_ptr<ZIIRFilter> input, pre, gain, bandPass, lowPass, coupling;
};

using StageRun = void (*) (VorthalFilterSet&, float* x, float* w1, float* w2, float* w3);

// input high-pass, pre-filter and gain filter (base rate)
void frontEnd (VorthalFilterSet& f, float* x, float*, float*, float*)
{
    f.input->applyIIRFilter (x, blockSize);
    f.pre->applyIIRFilter (x, blockSize);
    f.gain->applyIIRFilter (x, blockSize);
}

// stuffing, up- and down-sampling low-passes, decimation
void oversamplingFilters (VorthalFilterSet& f, float* x, float* w1, float*, float*)
{
    f.runOversampling (x, w1);
}

// the three exponential stages, stage 3's bias included (oversampled)
void waveshapers (VorthalFilterSet& f, float*, float* w1, float* w2, float* w3)
{
    for (const auto* stage : { &VorthalProcessor::stage1, &VorthalProcessor::stage2, &VorthalProcessor::stage3 })
        applyWaveshaper (*stage, w1, w2, w3, f.oversampledCount());
}

// band-pass and low-pass between stages 1 and 2 (oversampled)
void interStage (VorthalFilterSet& f, float*, float* w1, float*, float*)
{
    f.bandPass->applyIIRFilter (w1, f.oversampledCount());
    f.lowPass->applyIIRFilter (w1, f.oversampledCount());
}

// fourth-order band-pass between stages 2 and 3 (oversampled)
void couplingFilter (VorthalFilterSet& f, float*, float* w1, float*, float*)
{
    f.coupling->applyIIRFilter (w1, f.oversampledCount());
}

// equaliser, level, output shelf and cabinet (base rate)
void equaliserAndCabinet (VorthalFilterSet& f, float* x, float*, float*, float*)
{
    f.runEqualiserAndCabinet (x);
}

void BM_VorthalStage (benchmark::State& state, StageRun run, bool startsOversampled)
{
    runStageOnBothChannels<VorthalFilterSet> (state, startsOversampled, run);
}
} // namespace

BENCHMARK (runStereoPedal<VorthalProcessor>)->Name ("BM_VorthalStereo")->Apply (stereoPedalArguments);

#define VORTHAL_STAGE(name, startsOversampled) \
    BENCHMARK_CAPTURE (BM_VorthalStage, name, &name, startsOversampled)->ArgName ("rate")->Arg (44100)->Arg (48000)->Arg (96000)
VORTHAL_STAGE (frontEnd, false);
VORTHAL_STAGE (oversamplingFilters, false);
VORTHAL_STAGE (waveshapers, true);
VORTHAL_STAGE (interStage, true);
VORTHAL_STAGE (couplingFilter, true);
VORTHAL_STAGE (equaliserAndCabinet, false);
