// Cost per sample of the filters, each beside a plain loop that computes
// the same thing: direct forms of orders 1 to 5 and biquad cascades of 1, 2
// and 4 sections, in single and double precision. The counter ns_per_sample
// is the time of one sample.

#include "dsp/ZIIRFilter.h"
#include "dsp/ZIIRFilter64_vDSP.h"
#include "dsp/ZVectorKernels.h"
#include "dsp/ZVector_vDSP.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Samples per timed block; perSample divides each iteration's time by this count.
constexpr int blockSize = 1024;

template <typename T>
std::vector<T> noiseBlock()
{
    // The fixed seed makes each call return the same noise, so every benchmark filters identical
    // input.
    std::mt19937 rng (7);
    std::uniform_real_distribution<double> dist (-1.0, 1.0);
    std::vector<T> v (blockSize);
    for (auto& x : v)
        x = (T) dist (rng);
    return v;
}

void perSample (benchmark::State& state)
{
    // The inverted, iteration-invariant rate turns samples per second into time per sample. For
    // example, 2048 ns per iteration over 1024 samples reports 2 ns.
    state.counters["ns_per_sample"] = benchmark::Counter ((double) blockSize,
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}

// A stable direct form of order N: poles at radius 0.9, spread in angle.
std::vector<double> directFormCoeffs (int order)
{
    // Multiplies out one factor (1 − p·z⁻¹) per pole, starting from 1. Each pole is real with
    // magnitude at most 0.9, so the filter is stable. For order 1, p = 0.9·cos 0.3 ≈ 0.86, which
    // gives a = {1, −0.86}.
    std::vector<double> a { 1.0 };
    for (int k = 0; k < order; ++k)
    {
        const double pole = 0.9 * std::cos (0.3 * (k + 1));
        std::vector<double> next (a.size() + 1, 0.0);
        for (size_t i = 0; i < a.size(); ++i)
        {
            next[i] += a[i];
            next[i + 1] -= pole * a[i];
        }
        a = next;
    }
    std::vector<double> c;
    // Numerator 0.1, 0.05, 0.033…; the result is laid out b0..bN then a0..aN, with a0 = 1.
    for (int k = 0; k <= order; ++k)
        c.push_back (0.1 / (k + 1));
    c.insert (c.end(), a.begin(), a.end());
    return c;
}

// Sections of a low-pass cascade at 576 kHz (b0 b1 b2 a0 a1 a2 each).
std::vector<double> cascadeCoeffs (int sections)
{
    std::vector<double> c;
    for (int s = 0; s < sections; ++s)
    {
        // Conjugate poles at radius r and angle theta give a1 = −2r·cos θ and a2 = r². Section 0
        // has r = 0.9 and θ = 0.1, so a1 ≈ −1.791 and a2 = 0.81.
        const double r = 0.9 + 0.02 * s, theta = 0.1 + 0.05 * s;
        c.insert (c.end(), { 0.01, 0.02, 0.01, 1.0, -2.0 * r * std::cos (theta), r * r });
    }
    return c;
}

// The plain direct form: histories in arrays, shifted every sample.
template <typename T>
void plainDirectForm (const std::vector<double>& c, int order, double* x, double* y, const T* in, T* out, int n)
{
    // x and y hold the last order inputs and outputs, newest at index 0. They persist across
    // calls, so the filter runs on from block to block. c must already be divided by a0.
    for (int i = 0; i < n; ++i)
    {
        const double input = (double) in[i];
        // The sum is built in double whatever T is, feed-forward terms first, then each feedback
        // term subtracted in turn.
        double acc = c[0] * input;
        for (int k = 1; k <= order; ++k)
            acc += c[(size_t) k] * x[k - 1];
        for (int k = 1; k <= order; ++k)
            acc -= c[(size_t) (order + 1 + k)] * y[k - 1];
        // Shifts oldest-first so that no history value is overwritten before it is copied.
        for (int k = order - 1; k > 0; --k)
        {
            x[k] = x[k - 1];
            y[k] = y[k - 1];
        }
        x[0] = input;
        y[0] = acc;
        out[i] = (T) acc;
    }
}

template <typename T>
std::unique_ptr<ZIIRFilter> makeFilter (int size, bool cascade)
{
    // Float filters come from the library's factory; double filters are built as ZIIRFilter64_vDSP
    // directly.
    if constexpr (std::is_same_v<T, float>)
    {
        std::unique_ptr<ZIIRFilter> f;
        ZIIRFilter::createFilter (f, size, cascade);
        return f;
    }
    else
    {
        return std::make_unique<ZIIRFilter64_vDSP> (size, cascade);
    }
}

// Times one designed filter of the library over a block of noise.
template <typename T>
void runDesignedFilter (benchmark::State& state, bool cascade, const std::vector<double>& coefficients)
{
    // state.range(0), the order or section count, becomes the filter's size.
    auto f = makeFilter<T> ((int) state.range (0), cascade);
    f->setCoeffIIRFilter (coefficients.data());
    const auto input = noiseBlock<T>();
    std::vector<T> out (blockSize);
    for (auto _ : state)
    {
        // Works out of place on the same input each iteration, while the filter's state carries
        // over between iterations.
        f->applyIIRFilter (input.data(), out.data(), blockSize);
        benchmark::DoNotOptimize (out.data());
    }
    perSample (state);
}

template <typename T>
void DirectForm (benchmark::State& state)
{
    runDesignedFilter<T> (state, false, directFormCoeffs ((int) state.range (0)));
}

template <typename T>
void DirectFormPlainLoop (benchmark::State& state)
{
    const int order = (int) state.range (0);
    auto c = directFormCoeffs (order);
    // Divides every coefficient by a0 (1 here), because plainDirectForm never divides by a0
    // itself.
    const double a0 = c[(size_t) order + 1];
    for (auto& v : c)
        v /= a0;
    std::vector<double> x ((size_t) order, 0.0), y ((size_t) order, 0.0);
    const auto input = noiseBlock<T>();
    std::vector<T> out (blockSize);
    for (auto _ : state)
    {
        plainDirectForm (c, order, x.data(), y.data(), input.data(), out.data(), blockSize);
        benchmark::DoNotOptimize (out.data());
    }
    perSample (state);
}

template <typename T>
void Cascade (benchmark::State& state)
{
    runDesignedFilter<T> (state, true, cascadeCoeffs ((int) state.range (0)));
}

// The cascade kernels one by one (portable: one sample at a time; avx2:
// four samples at a time).
template <typename T>
void CascadeKernel (benchmark::State& state)
{
    using ZVector::kernels::Level;
    const int sections = (int) state.range (0);
    const auto level = (Level) state.range (1);
    // On a processor without the requested kernel, the run is reported as an error rather than
    // timed.
    if (! ZVector::kernels::available (level))
    {
        state.SkipWithError ("kernel not available on this machine");
        return;
    }
    const auto c6 = cascadeCoeffs (sections);
    std::vector<double> c5;
    // Drops a0 (always 1 here) from each six-coefficient section, leaving b0 b1 b2 a1 a2 for the
    // setup.
    for (size_t s = 0; s < c6.size(); s += 6)
        c5.insert (c5.end(), { c6[s], c6[s + 1], c6[s + 2], c6[s + 4], c6[s + 5] });
    // Zeroed state, handed to every call so that it carries across iterations.
    std::vector<T> delay ((size_t) (2 * sections + 2), 0);
    const auto input = noiseBlock<T>();
    std::vector<T> out (blockSize);
    if constexpr (std::is_same_v<T, float>)
    {
        auto* setup = ZVector::biquadCreateSetup (c5.data(), sections);
        for (auto _ : state)
        {
            ZVector::kernels::biquad (level, *setup, delay.data(), input.data(), out.data(), blockSize);
            benchmark::DoNotOptimize (out.data());
        }
        // Freed only after timing, since the kernel reads the setup on every call.
        ZVector::biquadDestroySetup (setup);
    }
    else
    {
        auto* setup = ZVector::biquadCreateSetupD (c5.data(), sections);
        for (auto _ : state)
        {
            ZVector::kernels::biquadD (level, *setup, delay.data(), input.data(), out.data(), blockSize);
            benchmark::DoNotOptimize (out.data());
        }
        ZVector::biquadDestroySetupD (setup);
    }
    perSample (state);
}

// The plain cascade: each section over the whole block in turn, state in
// double, samples in T between sections.
template <typename T>
void CascadePlainLoop (benchmark::State& state)
{
    const int sections = (int) state.range (0);
    auto c = cascadeCoeffs (sections);
    // Normalises each section by its own a0, as the plain loop below leaves a0 out.
    for (size_t s = 0; s < c.size(); s += 6)
    {
        const double a0 = c[s + 3];
        for (size_t j = 0; j < 6; ++j)
            c[s + j] /= a0;
    }
    // Four doubles per section: w[0] and w[1] hold the last two inputs, w[2] and w[3] the last two
    // outputs.
    std::vector<double> st ((size_t) (4 * sections), 0.0);
    const auto input = noiseBlock<T>();
    std::vector<T> out (blockSize);
    for (auto _ : state)
    {
        const T* src = input.data();
        for (int s = 0; s < sections; ++s)
        {
            const double* k = c.data() + 6 * s;
            double* w = st.data() + 4 * s;
            for (int i = 0; i < blockSize; ++i)
            {
                const double x = (double) src[i];
                const double y = k[0] * x + k[1] * w[0] + k[2] * w[1] - k[4] * w[2] - k[5] * w[3];
                w[1] = w[0];
                w[0] = x;
                w[3] = w[2];
                w[2] = y;
                out[(size_t) i] = (T) y;
            }
            // The next section reads this one's output, rounded to T, in place through out. Each
            // sample is read before it is overwritten.
            src = out.data();
        }
        benchmark::DoNotOptimize (out.data());
    }
    perSample (state);
}
} // namespace

BENCHMARK_TEMPLATE (DirectForm, float)->DenseRange (1, 5);
BENCHMARK_TEMPLATE (DirectFormPlainLoop, float)->DenseRange (1, 5);
BENCHMARK_TEMPLATE (DirectForm, double)->DenseRange (1, 5);
BENCHMARK_TEMPLATE (DirectFormPlainLoop, double)->DenseRange (1, 5);
BENCHMARK_TEMPLATE (Cascade, float)->Arg (1)->Arg (2)->Arg (4);
BENCHMARK_TEMPLATE (CascadePlainLoop, float)->Arg (1)->Arg (2)->Arg (4);
BENCHMARK_TEMPLATE (Cascade, double)->Arg (1)->Arg (2)->Arg (4);
BENCHMARK_TEMPLATE (CascadePlainLoop, double)->Arg (1)->Arg (2)->Arg (4);
// Pairs each of 1, 2, 4 and 8 sections with level argument 1 and 2, giving eight runs per type.
BENCHMARK_TEMPLATE (CascadeKernel, float)->ArgsProduct ({ { 1, 2, 4, 8 }, { 1, 2 } });
BENCHMARK_TEMPLATE (CascadeKernel, double)->ArgsProduct ({ { 1, 2, 4, 8 }, { 1, 2 } });
