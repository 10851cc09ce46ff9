// The block exponential against a plain std::exp loop, and each kernel on
// its own. The counter ns_per_sample is the time of one value.

#include "dsp/ZVectorKernels.h"
#include "dsp/ZVector_vDSP.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
// One block is 1024 values, and perValue divides each iteration's time by this count.
constexpr int blockSize = 1024;

// Arguments spread over the clipped range the pedals use.
template <typename T>
std::vector<T> arguments()
{
    // The fixed seed gives every benchmark, and both float and double, the same arguments on every
    // run, so their timings can be compared.
    std::mt19937 rng (3);
    std::uniform_real_distribution<double> dist (-70.0, 70.0);
    std::vector<T> v (blockSize);
    for (auto& x : v)
        x = (T) dist (rng);
    return v;
}

void perValue (benchmark::State& state)
{
    // kIsIterationInvariantRate multiplies 1024 by the iteration count and divides by the elapsed
    // time, giving values per second. kInvert turns that into time per value. For example, 2048 ns
    // per block reads as 2 ns per value.
    state.counters["ns_per_sample"] = benchmark::Counter ((double) blockSize,
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}

template <typename T>
void Exp (benchmark::State& state)
{
    const auto in = arguments<T>();
    std::vector<T> out (blockSize);
    for (auto _ : state)
    {
        ZVector::exp (in.data(), out.data(), blockSize);
        // Marks the output as used, so the exponentials cannot be dropped as dead stores.
        benchmark::DoNotOptimize (out.data());
    }
    perValue (state);
}

template <typename T>
void ExpPlainLoop (benchmark::State& state)
{
    const auto in = arguments<T>();
    std::vector<T> out (blockSize);
    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
            out[(size_t) i] = std::exp (in[(size_t) i]);
        benchmark::DoNotOptimize (out.data());
    }
    perValue (state);
}

// Kernel levels: 1 = SSE2, 2 = AVX2 with FMA.
template <typename T>
void ExpKernel (benchmark::State& state)
{
    const auto level = (ZVector::kernels::Level) state.range (0);
    // An unsupported level stops with an error before any of its instructions run. Other levels
    // still run.
    if (! ZVector::kernels::available (level))
    {
        state.SkipWithError ("kernel not available on this machine");
        return;
    }
    const auto in = arguments<T>();
    std::vector<T> out (blockSize);
    for (auto _ : state)
    {
        ZVector::kernels::exp (level, in.data(), out.data(), blockSize);
        benchmark::DoNotOptimize (out.data());
    }
    perValue (state);
}
} // namespace

BENCHMARK_TEMPLATE (Exp, float);
BENCHMARK_TEMPLATE (ExpPlainLoop, float);
// Registers one run per kernel level for each element type.
BENCHMARK_TEMPLATE (ExpKernel, float)->Arg (1)->Arg (2);
BENCHMARK_TEMPLATE (Exp, double);
BENCHMARK_TEMPLATE (ExpPlainLoop, double);
BENCHMARK_TEMPLATE (ExpKernel, double)->Arg (1)->Arg (2);
