// Each pedal's floor (benchmarks/floors/PedalFloor.h: its recursive filters
// and per-sample device model, in chain order, both channels) at the common
// rates, in 512-sample blocks of a guitar-like signal. The pedals' own stereo
// figures are BM_SkarnelStereo, BM_VorthalStereo and OrbelleStereo; the
// comparison tool (scripts/compare.sh) times the built plug-ins beside these
// floors in one run. Counter per_stereo_frame: time per stereo frame.

#include "benchmarks/PedalBenchmarkSupport.h"
#include "benchmarks/floors/PedalFloor.h"

using namespace pedalbench;

namespace
{
void BM_Floor (benchmark::State& state, const char* pedal)
{
    const double rate = (double) state.range (0);
    DenormalsOff denormalsOff;
    auto floor = floors::makeFloor (pedal);
    if (floor == nullptr)
    {
        state.SkipWithError ("pedal not in this build");
        return;
    }
    floor->prepare (rate, blockSize);
    StereoSource source (rate);
    long block = 0;
    for (auto _ : state)
    {
        source.load (block++);
        floor->process (source.l.data, source.r.data, blockSize);
        benchmark::DoNotOptimize (source.l.data[0]);
        benchmark::DoNotOptimize (source.r.data[0]);
    }
    stereoFrameCounter (state);
}
} // namespace

#define PEDAL_FLOOR(pedal) \
    BENCHMARK_CAPTURE (BM_Floor, pedal, #pedal)->ArgName ("rate")->Arg (44100)->Arg (48000)->Arg (96000)
PEDAL_FLOOR (Skarnel);
PEDAL_FLOOR (Vorthal);
PEDAL_FLOOR (Orbelle);
