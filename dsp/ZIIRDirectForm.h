#pragma once

// The direct-form recursion shared by the single- and double-precision
// filters: y = b0·x + b1·x1 + … + bN·xN − a1·y1 − … − aN·yN, accumulated in
// double precision in exactly that order, outputs below a threshold flushed
// to zero, output history kept in double precision. One loop per order, its
// coefficients and histories in locals for the whole block.

#include <algorithm>
#include <cmath>

namespace ZIIRDirectForm
{
// One recursion of order N with its coefficients and histories in locals:
// load, step once per sample, store. coeffs: b0..bN, a0..aN normalised (a0
// unused). xHistory and yHistory: N values each, most recent first.
template <int N>
struct Recursion
{
    template <typename XHistory>
    void load (const double* coeffs, const XHistory* xHistory, const double* yHistory) noexcept
    {
        for (int k = 0; k <= N; ++k)
        {
            b[k] = coeffs[k];
            a[k] = coeffs[N + 1 + k];
        }
        for (int k = 0; k < N; ++k)
        {
            x[k] = (double) xHistory[k];
            y[k] = yHistory[k];
        }
    }

    // The next output for an input, flushed, and both histories moved on.
    inline double step (double input, double flushBelow) noexcept
    {
        double acc = b[0] * input;
        for (int k = 1; k <= N; ++k)
            acc += b[k] * x[k - 1];
        for (int k = 1; k <= N; ++k)
            acc -= a[k] * y[k - 1];
        if (std::fabs (acc) < flushBelow)
            acc = 0.0;
        for (int k = N - 1; k > 0; --k)
        {
            x[k] = x[k - 1];
            y[k] = y[k - 1];
        }
        x[0] = input;
        y[0] = acc;
        return acc;
    }

    // Inputs were widened from XHistory's precision, so storing them back is exact.
    template <typename XHistory>
    void store (XHistory* xHistory, double* yHistory) const noexcept
    {
        for (int k = 0; k < N; ++k)
        {
            xHistory[k] = (XHistory) x[k];
            yHistory[k] = y[k];
        }
    }

    double b[N + 1], a[N + 1], x[N], y[N];
};

// in may equal out.
template <int N, typename Sample, typename XHistory>
void run (const double* coeffs, XHistory* xHistory, double* yHistory, const Sample* in, Sample* out, int n,
          double flushBelow) noexcept
{
    Recursion<N> r;
    r.load (coeffs, xHistory, yHistory);
    for (int i = 0; i < n; ++i)
        out[i] = (Sample) r.step ((double) in[i], flushBelow);
    r.store (xHistory, yHistory);
}

// Two filters in a row on float samples, in one loop: the second takes the
// first's output rounded to float, exactly as when each runs over the whole
// block in turn, but the two recursions' dependency chains overlap.
template <int N1, int N2>
void runChain (const double* coeffs1, float* xHistory1, double* yHistory1, const double* coeffs2, float* xHistory2,
               double* yHistory2, const float* in, float* out, int n, double flushBelow) noexcept
{
    Recursion<N1> first;
    Recursion<N2> second;
    first.load (coeffs1, xHistory1, yHistory1);
    second.load (coeffs2, xHistory2, yHistory2);
    for (int i = 0; i < n; ++i)
    {
        const float between = (float) first.step ((double) in[i], flushBelow);
        out[i] = (float) second.step ((double) between, flushBelow);
    }
    first.store (xHistory1, yHistory1);
    second.store (xHistory2, yHistory2);
}

// Runs the loop of the given order; orders outside 1..5 do nothing.
template <typename Sample, typename XHistory>
void runOrder (int order, const double* coeffs, XHistory* xHistory, double* yHistory, const Sample* in, Sample* out,
               int n, double flushBelow) noexcept
{
    switch (order)
    {
        case 1: return run<1> (coeffs, xHistory, yHistory, in, out, n, flushBelow);
        case 2: return run<2> (coeffs, xHistory, yHistory, in, out, n, flushBelow);
        case 3: return run<3> (coeffs, xHistory, yHistory, in, out, n, flushBelow);
        case 4: return run<4> (coeffs, xHistory, yHistory, in, out, n, flushBelow);
        case 5: return run<5> (coeffs, xHistory, yHistory, in, out, n, flushBelow);
        default: return;
    }
}

// A chain of two filters (first, then second), a vector step `between`, then
// a third filter, over a block of floats in place: the same results as the
// chain over the whole block, then `between` over the whole block, then the
// third filter over the whole block. The block goes in chunks; the third
// filter runs one chunk behind the chain, in the same loop, so that the
// chain's recursions and the third one's overlap. between (x, count) is
// called on whole chunks from the block's start, in order; every chunk but
// the last is a whole multiple of 16 samples.
template <int N1, int N2, int N3, typename Between>
void runStaggered (Recursion<N1>& first, Recursion<N2>& second, Recursion<N3>& third, Between between, float* x,
                   int n, double flushBelow) noexcept
{
    // 256 samples; a shorter block goes in four chunks or more, so that the
    // recursions still overlap for most of it.
    const int chunk = n >= 4 * 256 ? 256 : std::max (16, n / 64 * 16);
    const auto chainStep = [&] (float* p) noexcept
    {
        const float mid = (float) first.step ((double) *p, flushBelow);
        *p = (float) second.step ((double) mid, flushBelow);
    };
    const auto thirdStep = [&] (float* p) noexcept { *p = (float) third.step ((double) *p, flushBelow); };

    int begin = 0;
    for (; begin < n; begin += chunk)
    {
        const int length = n - begin < chunk ? n - begin : chunk;
        float* ahead = x + begin;
        if (begin == 0)
        {
            for (int j = 0; j < length; ++j)
                chainStep (ahead + j);
        }
        else
        {
            // The chunk before is whole: the third filter has `chunk` samples to do.
            float* behind = ahead - chunk;
            int j = 0;
            for (; j < length; ++j)
            {
                chainStep (ahead + j);
                thirdStep (behind + j);
            }
            for (; j < chunk; ++j)
                thirdStep (behind + j);
        }
        between (ahead, length);
    }
    const int last = n > 0 ? (n - 1) / chunk * chunk : 0;
    for (int j = last; j < n; ++j)
        thirdStep (x + j);
}

// runChain for two orders in 1..5 given at run time; false (nothing done)
// for any other order.
inline bool runChainOrders (int order1, const double* coeffs1, float* xHistory1, double* yHistory1, int order2,
                            const double* coeffs2, float* xHistory2, double* yHistory2, const float* in, float* out,
                            int n, double flushBelow) noexcept
{
    if (order1 < 1 || order1 > 5 || order2 < 1 || order2 > 5)
        return false;
    using Kernel = void (*) (const double*, float*, double*, const double*, float*, double*, const float*, float*, int,
                             double) noexcept;
    static constexpr Kernel kernels[5][5] = {
        { runChain<1, 1>, runChain<1, 2>, runChain<1, 3>, runChain<1, 4>, runChain<1, 5> },
        { runChain<2, 1>, runChain<2, 2>, runChain<2, 3>, runChain<2, 4>, runChain<2, 5> },
        { runChain<3, 1>, runChain<3, 2>, runChain<3, 3>, runChain<3, 4>, runChain<3, 5> },
        { runChain<4, 1>, runChain<4, 2>, runChain<4, 3>, runChain<4, 4>, runChain<4, 5> },
        { runChain<5, 1>, runChain<5, 2>, runChain<5, 3>, runChain<5, 4>, runChain<5, 5> },
    };
    kernels[order1 - 1][order2 - 1] (coeffs1, xHistory1, yHistory1, coeffs2, xHistory2, yHistory2, in, out, n,
                                     flushBelow);
    return true;
}

// True when every value is finite (not NaN, not infinite).
template <typename T>
bool allFinite (const T* values, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        if (! std::isfinite (values[i]))
            return false;
    return true;
}
} // namespace ZIIRDirectForm
