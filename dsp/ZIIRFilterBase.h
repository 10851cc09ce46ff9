#pragma once

#include "dsp/ZIIRFilter.h"

#include <memory>

// What the library's filters of both sample precisions have in common,
// written once: a direct form of order 1 to 5 computed in double precision,
// or a cascade of biquad sections, the mode and size fixed at construction.
// Precision says what sets one filter class apart:
//   Sample                the sample type, also that of the input history;
//   Setup                 the cascade setup of that precision (ZIIRCascade.h);
//   flushBelow            outputs of smaller magnitude are written and
//                         remembered as 0;
//   designKeepsHistories  whether the one-argument setCoeffIIRFilter leaves a
//                         direct form's histories as they are, rather than
//                         restarting it from rest.
// The member definitions are in ZIIRFilterBaseImpl.h; each filter class
// instantiates its own.
template <typename Precision>
class ZIIRFilterBase : public ZIIRFilter
{
public:
    struct IIRFilterState
    {
        int order = 0;
        bool isBiquad = false;
        int nbSections = 0;
        std::unique_ptr<double[]> coeffs;
        std::unique_ptr<typename Precision::Sample[]> xDlyLine;
        std::unique_ptr<double[]> yDlyLine;
        typename Precision::Setup* biquadSetup = nullptr; // released by the filter
    };

    ~ZIIRFilterBase() override;

    ZIIRFilterBase (const ZIIRFilterBase&) = delete;
    ZIIRFilterBase& operator= (const ZIIRFilterBase&) = delete;

    using ZIIRFilter::applyIIRFilter;

    void setCoeffIIRFilter (const double* coeffs) override;
    void setCoeffIIRFilter (const double* coeffs, const double* state) override;
    void applyIIRFilter (typename Precision::Sample* data, int n) override;
    void applyIIRFilter (const typename Precision::Sample* in, typename Precision::Sample* out, int n) override;
    void setDlyLine (const double* state) override;
    void getDlyLine (double* state) override;

    // Read-only view of the state, for tests and diagnostics.
    const IIRFilterState& getState() const noexcept { return *filterState; }

protected:
    // Sizes the state for the mode, everything zero; see the filter classes.
    ZIIRFilterBase (int orderOrSections, bool biquadCascade);

    static constexpr double flushBelow = Precision::flushBelow;

    bool isFirstOrderDirectForm() const noexcept;
    bool isRunnableDirectForm() const noexcept;
    // A NaN or infinity would otherwise stay in the recursion for good.
    void clearHistoriesUnlessFinite() noexcept;
    void clearDelayUnlessFinite() noexcept;

    std::unique_ptr<IIRFilterState> filterState;

private:
    static int atLeastZero (int count) noexcept;
};
