/*
 * Times contestants by feeding them pregenerated noise blocks and reading either the steady clock
 * or the calling thread's CPU clock around each batch. measure warms every contestant up untimed,
 * then interleaves runs across contestants with a rotating start. It reduces each contestant's
 * runs to the median, lowest and highest ns per stereo frame.
 */
#include "tools/compare/Measurement.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace compare
{
namespace
{
double nowNs (bool wallClock)
{
    if (wallClock)
        return (double) std::chrono::duration_cast<std::chrono::nanoseconds> (
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    // Thread CPU time counts only this thread, so work a plug-in hands to other threads is not
    // included.
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1e9 + (double) t.tv_nsec;
}

// Runs `blocks` blocks of noise through a contestant; returns ns per stereo frame.
double timeBlocks (Contestant& contestant, const StereoNoise& noise, juce::AudioBuffer<float>& stereo, long firstBlock,
                   long blocks, bool wallClock)
{
    const double start = nowNs (wallClock);
    for (long b = 0; b < blocks; ++b)
    {
        noise.load (firstBlock + b, stereo);
        contestant.process (stereo);
    }
    // Divides by blocks times block size. For example, 93 blocks of 512 taking 9.5 ms gives about
    // 199.5 ns per frame.
    return (nowNs (wallClock) - start) / ((double) blocks * noise.blockSize());
}
} // namespace

double median (std::vector<double> v)
{
    std::sort (v.begin(), v.end());
    const size_t m = v.size() / 2;
    // For 4 values m is 2, giving the mean of v[1] and v[2]. An empty vector breaks the
    // precondition.
    return v.size() % 2 == 1 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

std::vector<Timing> measure (std::vector<std::unique_ptr<Contestant>>& contestants, const StereoNoise& noise,
                             double sampleRate, const MeasureOptions& options)
{
    // Denormals flushed while measuring, as hosts run their audio threads.
    juce::ScopedNoDenormals noDenormals;
    juce::AudioBuffer<float> stereo (2, noise.blockSize());
    const auto blocksFor = [&] (double seconds)
    { return std::max (1L, (long) (seconds * sampleRate / noise.blockSize())); };

    for (auto& c : contestants)
        timeBlocks (*c, noise, stereo, 0, blocksFor (options.warmUpSeconds), options.wallClock);

    const size_t count = contestants.size();
    std::vector<std::vector<double>> runs (count);
    const long blocks = blocksFor (options.secondsPerRun);
    for (int run = 0; run < options.runs; ++run)
        for (size_t k = 0; k < count; ++k)
        {
            // Rotates the starting contestant. With 3 contestants, run 0 goes 0,1,2, run 1 goes
            // 1,2,0 and run 2 goes 2,0,1.
            const size_t i = (k + (size_t) run) % count;
            // Every contestant in a run starts at block run * blocks, so all get the same stretch
            // of noise, and later runs move on through the noise cycle.
            runs[i].push_back (timeBlocks (*contestants[i], noise, stereo, run * blocks, blocks, options.wallClock));
        }

    std::vector<Timing> timings;
    for (auto& r : runs)
        timings.push_back ({ median (r), *std::min_element (r.begin(), r.end()), *std::max_element (r.begin(), r.end()) });
    return timings;
}
} // namespace compare
