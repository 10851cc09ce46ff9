#pragma once

// The direct-form recursion shared by the single- and double-precision
// filters: y = b0·x + b1·x1 + … + bN·xN − a1·y1 − … − aN·yN, accumulated in
// double precision in exactly that order, outputs below a threshold flushed
// to zero, output history kept in double precision. One loop per order, its
// coefficients and histories in locals for the whole block.

#include <cmath>

namespace ZIIRDirectForm
{
// coeffs: b0..bN, a0..aN normalised (a0 unused). xHistory and yHistory:
// N values each, most recent first. in may equal out.
template <int N, typename Sample, typename XHistory>
void run (const double* coeffs, XHistory* xHistory, double* yHistory, const Sample* in, Sample* out, int n,
          double flushBelow) noexcept
{
    double b[N + 1], a[N + 1], x[N], y[N];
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

    for (int i = 0; i < n; ++i)
    {
        const double input = (double) in[i];
        double acc = b[0] * input;
        for (int k = 1; k <= N; ++k)
            acc += b[k] * x[k - 1];
        for (int k = 1; k <= N; ++k)
            acc -= a[k] * y[k - 1];
        if (std::fabs (acc) < flushBelow)
            acc = 0.0;
        out[i] = (Sample) acc;
        for (int k = N - 1; k > 0; --k)
        {
            x[k] = x[k - 1];
            y[k] = y[k - 1];
        }
        x[0] = input;
        y[0] = acc;
    }

    // Inputs were widened from XHistory's precision, so storing them back is exact.
    for (int k = 0; k < N; ++k)
    {
        xHistory[k] = (XHistory) x[k];
        yHistory[k] = y[k];
    }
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
