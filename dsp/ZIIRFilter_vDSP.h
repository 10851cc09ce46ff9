#pragma once

#include "dsp/ZIIRFilter.h"
#include "dsp/ZVector_vDSP.h"

#include <memory>

// Single-precision filter: a direct form of order 1 to 5 computed in double
// precision on float samples, or a cascade of biquad sections. The mode and
// size are fixed at construction.
class ZIIRFilter_vDSP : public ZIIRFilter
{
public:
    struct IIRFilterState
    {
        int order = 0;
        bool isBiquad = false;
        int nbSections = 0;
        std::unique_ptr<double[]> coeffs;
        std::unique_ptr<float[]> xDlyLine;
        std::unique_ptr<double[]> yDlyLine;
        ZVector::BiquadSetup* biquadSetup = nullptr; // released by the filter
    };

    // A cascade of orderOrSections sections, or a direct form of that order;
    // every coefficient and history value starts at zero. Throws
    // std::bad_alloc when memory runs out.
    ZIIRFilter_vDSP (int orderOrSections, bool biquadCascade);
    ~ZIIRFilter_vDSP() override;

    ZIIRFilter_vDSP (const ZIIRFilter_vDSP&) = delete;
    ZIIRFilter_vDSP& operator= (const ZIIRFilter_vDSP&) = delete;

    using ZIIRFilter::applyIIRFilter;

    void setCoeffIIRFilter (const double* coeffs) override;
    void setCoeffIIRFilter (const double* coeffs, const double* state) override;
    void applyIIRFilter (float* data, int n) override;
    void applyIIRFilter (const float* in, float* out, int n) override;
    void setDlyLine (const double* state) override;
    void getDlyLine (double* state) override;

    // Read-only view of the state, for tests and diagnostics.
    const IIRFilterState& getState() const noexcept { return *filterState; }

private:
    bool isFirstOrderDirectForm() const noexcept;

    std::unique_ptr<IIRFilterState> filterState;
};
