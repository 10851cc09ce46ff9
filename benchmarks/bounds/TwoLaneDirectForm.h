#pragma once

// The library's direct-form recursion (ZIIRDirectForm::Recursion) for both
// channels at once: y = b0·x + b1·x1 + … + bN·xN − a1·y1 − … − aN·yN in
// double precision and in that order, outputs below the flush threshold
// written as 0. From one output to the next the recursion waits for a1·y1
// and then N subtractions in turn; that order is what fixes its bits.

#include "benchmarks/bounds/TwoLanes.h"
#include "dsp/ZIIRCoefficients.h"

namespace bounds
{
template <int N>
class TwoLaneDirectForm
{
public:
    // coeffs: b0..bN, a0..aN as a design gives them (a0 not yet divided out);
    // both histories start at rest.
    void design (const double* coeffs, double flushThreshold) noexcept
    {
        double normalised[2 * N + 2];
        ZIIRCoefficients::normaliseDirectForm (coeffs, N, normalised);
        for (int k = 0; k <= N; ++k)
        {
            b[k] = both (normalised[k]);
            a[k] = both (normalised[N + 1 + k]);
        }
        for (int k = 0; k < N; ++k)
            x[k] = y[k] = both (0.0);
        flushBelow = both (flushThreshold);
    }

    Lanes step (Lanes input) noexcept
    {
        Lanes acc = b[0] * input;
        for (int k = 1; k <= N; ++k)
            acc += b[k] * x[k - 1];
        for (int k = 1; k <= N; ++k)
            acc -= a[k] * y[k - 1];
        // Taken only near silence: a predicted branch keeps the test off the chain.
        const LaneMask tiny = magnitude (acc) < flushBelow;
        if (any (tiny))
            acc = select (tiny, both (0.0), acc);
        for (int k = N - 1; k > 0; --k)
        {
            x[k] = x[k - 1];
            y[k] = y[k - 1];
        }
        x[0] = input;
        y[0] = acc;
        return acc;
    }

private:
    Lanes b[N + 1], a[N + 1], x[N], y[N], flushBelow;
};
} // namespace bounds
