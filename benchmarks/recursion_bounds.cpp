// Each pedal's recursion bound (benchmarks/bounds/RecursionBound.h: its
// longest serial recursion, both channels in the lanes of one vector) at the
// common rates, in 512-sample blocks of a guitar-like signal. The pedals' own
// stereo figures are BM_SkarnelStereo, BM_VorthalStereo and OrbelleStereo;
// the comparison tool (scripts/compare.sh) times the built plug-ins beside
// these bounds in one run. Counter per_stereo_frame: time per stereo frame.

#include "benchmarks/PedalBenchmarkSupport.h"
#include "benchmarks/bounds/RecursionBound.h"

using namespace pedalbench;

namespace
{
void BM_RecursionBound (benchmark::State& state, const char* pedal)
{
    const double rate = (double) state.range (0);
    DenormalsOff denormalsOff;
    auto bound = bounds::makeRecursionBound (pedal);
    if (bound == nullptr)
    {
        state.SkipWithError ("pedal not in this build");
        return;
    }
    bound->prepare (rate, blockSize);
    StereoSource source (rate);
    long block = 0;
    for (auto _ : state)
    {
        source.load (block++);
        bound->process (source.l.data, source.r.data, blockSize);
        benchmark::DoNotOptimize (bound->outputs()[0]);
    }
    stereoFrameCounter (state);
}
} // namespace

#define RECURSION_BOUND(pedal)                                                               \
    BENCHMARK_CAPTURE (BM_RecursionBound, pedal, #pedal)                                     \
        ->ArgName ("rate")                                                                   \
        ->Arg (44100)                                                                        \
        ->Arg (48000)                                                                        \
        ->Arg (96000)                                                                        \
        ->Arg (192000)
RECURSION_BOUND (Skarnel);
RECURSION_BOUND (Vorthal);
RECURSION_BOUND (Orbelle);
