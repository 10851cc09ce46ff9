#pragma once

// The biquad-cascade routines of ZVector under one name per operation,
// chosen by the setup's precision, so that code written once for either
// sample precision reaches the right one.

#include "dsp/ZVector_vDSP.h"

namespace ZIIRCascade
{
// setup becomes a new setup, or null when allocation fails.
inline void createSetup (ZVector::BiquadSetup*& setup, const double* coefficients, int sections)
{
    setup = ZVector::biquadCreateSetup (coefficients, sections);
}
inline void createSetup (ZVector::BiquadSetupD*& setup, const double* coefficients, int sections)
{
    setup = ZVector::biquadCreateSetupD (coefficients, sections);
}

inline void destroySetup (ZVector::BiquadSetup* setup) noexcept { ZVector::biquadDestroySetup (setup); }
inline void destroySetup (ZVector::BiquadSetupD* setup) noexcept { ZVector::biquadDestroySetupD (setup); }

inline void setCoefficients (ZVector::BiquadSetup* setup, const double* coefficients) noexcept
{
    ZVector::biquadSetCoefficients (setup, coefficients);
}
inline void setCoefficients (ZVector::BiquadSetupD* setup, const double* coefficients) noexcept
{
    ZVector::biquadSetCoefficientsD (setup, coefficients);
}

inline void run (const ZVector::BiquadSetup* setup, float* delay, const float* in, float* out, int n) noexcept
{
    ZVector::biquad (setup, delay, in, out, n);
}
inline void run (const ZVector::BiquadSetupD* setup, double* delay, const double* in, double* out, int n) noexcept
{
    ZVector::biquadD (setup, delay, in, out, n);
}
} // namespace ZIIRCascade
