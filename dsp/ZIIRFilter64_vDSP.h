#pragma once

#include "dsp/ZIIRFilter.h"
#include "dsp/ZVector_vDSP.h"

#include <memory>

// Double-precision twin of ZIIRFilter_vDSP for double samples. Unlike the
// single-precision class, a one-argument design keeps a direct form's
// histories, so an owner can change a smoother's coefficients mid-glide;
// the order-1 state operations let it set and read the output directly.
// Single-precision calls on it do nothing.
class ZIIRFilter64_vDSP : public ZIIRFilter
{
public:
    struct IIRFilterState
    {
        int order = 0;
        bool isBiquad = false;
        int nbSections = 0;
        std::unique_ptr<double[]> coeffs;
        std::unique_ptr<double[]> xDlyLine;
        std::unique_ptr<double[]> yDlyLine;
        ZVector::BiquadSetupD* biquadSetup = nullptr; // released by the filter
    };

    // A direct form of order orderOrSections, or a cascade of that many
    // sections; everything starts at zero. Throws std::bad_alloc when
    // memory runs out.
    explicit ZIIRFilter64_vDSP (int orderOrSections, bool biquadCascade = false);
    ~ZIIRFilter64_vDSP() override;

    ZIIRFilter64_vDSP (const ZIIRFilter64_vDSP&) = delete;
    ZIIRFilter64_vDSP& operator= (const ZIIRFilter64_vDSP&) = delete;

    using ZIIRFilter::applyIIRFilter;

    void setCoeffIIRFilter (const double* coeffs) override;
    void setCoeffIIRFilter (const double* coeffs, const double* state) override;
    void applyIIRFilter (double* data, int n) override;
    void applyIIRFilter (const double* in, double* out, int n) override;
    void setDlyLine (const double* state) override;
    void getDlyLine (double* state) override;

    const IIRFilterState& getState() const noexcept { return *filterState; }

private:
    bool isFirstOrderDirectForm() const noexcept;

    std::unique_ptr<IIRFilterState> filterState;
};
