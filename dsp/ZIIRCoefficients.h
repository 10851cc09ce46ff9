#pragma once

// Normalisation of the unnormalised coefficient arrays that filter designs
// hand to setCoeffIIRFilter (a0 divided out).

namespace ZIIRCoefficients
{
// Direct form of order N: b0..bN, a0..aN, each divided by a0 = coeffs[N+1].
inline void normaliseDirectForm (const double* coeffs, int order, double* dest) noexcept
{
    const double a0 = coeffs[order + 1];
    for (int i = 0; i < 2 * order + 2; ++i)
        dest[i] = coeffs[i] / a0;
}

// Cascade: per section b0, b1, b2, a0, a1, a2 in, b0, b1, b2, a1, a2 out,
// each divided by that section's a0.
inline void normaliseSections (const double* coeffs, int sections, double* dest) noexcept
{
    for (int s = 0; s < sections; ++s)
    {
        const double* in = coeffs + 6 * s;
        double* out = dest + 5 * s;
        const double a0 = in[3];
        out[0] = in[0] / a0;
        out[1] = in[1] / a0;
        out[2] = in[2] / a0;
        out[3] = in[4] / a0;
        out[4] = in[5] / a0;
    }
}

// Order-1 direct form from b0, b1, a0, a1.
inline void normaliseFirstOrder (const double* coeffs, double* dest) noexcept
{
    const double a0 = coeffs[2];
    for (int i = 0; i < 4; ++i)
        dest[i] = coeffs[i] / a0;
}
} // namespace ZIIRCoefficients
