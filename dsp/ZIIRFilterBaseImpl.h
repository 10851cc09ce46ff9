/*
 * Implements the shared filter body. The constructor sizes the coefficient and history arrays for
 * the chosen mode. setCoeffIIRFilter normalises a design into those arrays. applyIIRFilter sends
 * samples either through the cascade setup or through the direct-form loop for the filter's order.
 * Every apply call that reaches a loop then checks the histories it used and zeroes them if any
 * value is not finite. Only order-1 direct forms expose their output history, through setDlyLine,
 * getDlyLine and the two-argument design.
 */
#pragma once

// Member definitions of ZIIRFilterBase, for the source file of each filter
// class to instantiate.

#include "dsp/ZIIRCascade.h"
#include "dsp/ZIIRCoefficients.h"
#include "dsp/ZIIRDirectForm.h"
#include "dsp/ZIIRFilterBase.h"

#include <algorithm>
#include <new>

template <typename Precision>
ZIIRFilterBase<Precision>::ZIIRFilterBase (int orderOrSections, bool biquadCascade)
    : filterState (std::make_unique<IIRFilterState>())
{
    using Sample = typename Precision::Sample;
    auto& s = *filterState;
    s.isBiquad = biquadCascade;
    if (biquadCascade)
    {
        const int sections = atLeastZero (orderOrSections);
        s.order = 2 * orderOrSections;
        s.nbSections = orderOrSections;
        // The cascade stores five normalised coefficients per section and keeps its delay in
        // xDlyLine as 2·sections + 2 values, so 3 sections give 15 coefficients and 8 delay
        // values; this mode makes no yDlyLine.
        s.coeffs = std::make_unique<double[]> ((size_t) (5 * sections));
        s.xDlyLine = std::make_unique<Sample[]> ((size_t) (2 * sections + 2));
        if (sections > 0)
        {
            // With zero sections no setup is made and biquadSetup stays null.
            ZIIRCascade::createSetup (s.biquadSetup, s.coeffs.get(), sections);
            // Nothing is left to release here: biquadSetup is null, and the arrays go with
            // filterState as construction unwinds.
            if (s.biquadSetup == nullptr)
                throw std::bad_alloc();
        }
    }
    else
    {
        const int order = atLeastZero (orderOrSections);
        s.order = orderOrSections;
        // Order N needs b0..bN and a0..aN, so order 3 gives 8 coefficients plus 3 input and 3
        // output history values.
        s.coeffs = std::make_unique<double[]> ((size_t) (2 * order + 2));
        s.xDlyLine = std::make_unique<Sample[]> ((size_t) order);
        s.yDlyLine = std::make_unique<double[]> ((size_t) order);
    }
}

template <typename Precision>
ZIIRFilterBase<Precision>::~ZIIRFilterBase()
{
    // A direct form, or a cascade with zero sections, has no setup to destroy.
    if (filterState->biquadSetup != nullptr)
    {
        ZIIRCascade::destroySetup (filterState->biquadSetup);
        filterState->biquadSetup = nullptr;
    }
}

template <typename Precision>
int ZIIRFilterBase<Precision>::atLeastZero (int count) noexcept
{
    return std::max (count, 0);
}

template <typename Precision>
bool ZIIRFilterBase<Precision>::isFirstOrderDirectForm() const noexcept
{
    return ! filterState->isBiquad && filterState->order == 1;
}

template <typename Precision>
bool ZIIRFilterBase<Precision>::isRunnableDirectForm() const noexcept
{
    return ! filterState->isBiquad && filterState->order >= 1 && filterState->order <= 5;
}

template <typename Precision>
void ZIIRFilterBase<Precision>::setCoeffIIRFilter (const double* coeffs)
{
    auto& s = *filterState;
    if (coeffs == nullptr)
        return;
    if (s.isBiquad)
    {
        // The setup is rewritten in place (no allocation); the delay array
        // is untouched, so the cascade goes on from its present state.
        ZIIRCoefficients::normaliseSections (coeffs, atLeastZero (s.nbSections), s.coeffs.get());
        ZIIRCascade::setCoefficients (s.biquadSetup, s.coeffs.get());
        return;
    }
    // Normalisation reads a0 at coeffs[order + 1], so a negative order must not reach it; order 0
    // only scales by b0 / a0.
    if (s.order < 0)
        return;
    ZIIRCoefficients::normaliseDirectForm (coeffs, s.order, s.coeffs.get());
    // Without kept histories a new design starts from rest and never runs on samples left over
    // from the old one; with them, a smoother glides on from its present output.
    if constexpr (! Precision::designKeepsHistories)
    {
        std::fill_n (s.xDlyLine.get(), s.order, typename Precision::Sample (0));
        std::fill_n (s.yDlyLine.get(), s.order, 0.0);
    }
}

template <typename Precision>
void ZIIRFilterBase<Precision>::setCoeffIIRFilter (const double* coeffs, const double* state)
{
    if (! isFirstOrderDirectForm() || coeffs == nullptr)
        return;
    ZIIRCoefficients::normaliseFirstOrder (coeffs, filterState->coeffs.get());
    // A null state restarts the output from 0; the input history is left as it was.
    filterState->yDlyLine[0] = state != nullptr ? state[0] : 0.0;
}

template <typename Precision>
void ZIIRFilterBase<Precision>::applyIIRFilter (typename Precision::Sample* data, int n)
{
    // The cast selects the two-pointer overload, so in-place calls share its checks.
    applyIIRFilter (static_cast<const typename Precision::Sample*> (data), data, n);
}

template <typename Precision>
void ZIIRFilterBase<Precision>::applyIIRFilter (const typename Precision::Sample* in, typename Precision::Sample* out,
                                                int n)
{
    auto& s = *filterState;
    if (n < 1 || in == nullptr || out == nullptr)
        return;

    if (s.isBiquad)
    {
        ZIIRCascade::run (s.biquadSetup, s.xDlyLine.get(), in, out, n);
        clearDelayUnlessFinite();
        return;
    }

    // A direct form of order 0 or above 5 leaves out untouched, even when out is a separate
    // buffer.
    if (! isRunnableDirectForm())
        return;
    ZIIRDirectForm::runOrder (s.order, s.coeffs.get(), s.xDlyLine.get(), s.yDlyLine.get(), in, out, n, flushBelow);
    clearHistoriesUnlessFinite();
}

template <typename Precision>
void ZIIRFilterBase<Precision>::setDlyLine (const double* state)
{
    if (isFirstOrderDirectForm() && state != nullptr)
        filterState->yDlyLine[0] = state[0];
}

template <typename Precision>
void ZIIRFilterBase<Precision>::getDlyLine (double* state)
{
    if (isFirstOrderDirectForm() && state != nullptr)
        state[0] = filterState->yDlyLine[0];
}

template <typename Precision>
void ZIIRFilterBase<Precision>::clearHistoriesUnlessFinite() noexcept
{
    auto& s = *filterState;
    // A single NaN or infinity in either history clears both, so input and output histories
    // restart together.
    if (! ZIIRDirectForm::allFinite (s.xDlyLine.get(), s.order)
        || ! ZIIRDirectForm::allFinite (s.yDlyLine.get(), s.order))
    {
        std::fill_n (s.xDlyLine.get(), s.order, typename Precision::Sample (0));
        std::fill_n (s.yDlyLine.get(), s.order, 0.0);
    }
}

template <typename Precision>
void ZIIRFilterBase<Precision>::clearDelayUnlessFinite() noexcept
{
    auto& s = *filterState;
    // This checks the same 2·sections + 2 values the constructor allocated, for example 8 for 3
    // sections.
    const int values = 2 * atLeastZero (s.nbSections) + 2;
    if (! ZIIRDirectForm::allFinite (s.xDlyLine.get(), values))
        std::fill_n (s.xDlyLine.get(), values, typename Precision::Sample (0));
}
