#pragma once

#include <memory>

// Interface of every filter the pedals own. Owners hold filters by
// std::unique_ptr<ZIIRFilter> and make single-precision ones through
// createFilter. An implementation that does not serve a sample precision
// leaves that precision's apply calls as the empty defaults below.
class ZIIRFilter
{
public:
    virtual ~ZIIRFilter() = default;

    // Unnormalised coefficients: direct form of order N, b0..bN then a0..aN;
    // cascade, per section b0, b1, b2, a0, a1, a2.
    virtual void setCoeffIIRFilter (const double* coeffs) = 0;
    // Order-1 direct forms only: new coefficients and output history state[0].
    virtual void setCoeffIIRFilter (const double* coeffs, const double* state) = 0;

    virtual void applyIIRFilter (float*, int) {}
    virtual void applyIIRFilter (const float*, float*, int) {}
    virtual void applyIIRFilter (double*, int) {}
    virtual void applyIIRFilter (const double*, double*, int) {}

    // Order-1 direct forms only: the output history.
    virtual void setDlyLine (const double* state) = 0;
    virtual void getDlyLine (double* state) = 0;

    // Makes a single-precision filter: a cascade of orderOrSections biquads
    // when biquadCascade, else a direct form of that order. The previous
    // filter in out, if any, is destroyed once the new one is in place.
    static void createFilter (std::unique_ptr<ZIIRFilter>& out, int orderOrSections, bool biquadCascade);
};
