#include "dsp/ZIIRFilter_vDSP.h"

#include "dsp/ZIIRCoefficients.h"
#include "dsp/ZIIRDirectForm.h"

#include <algorithm>
#include <new>

namespace
{
// The single-precision constant 1e-18, widened: outputs below it are zero.
constexpr double flushBelow = (double) 1e-18f;

int atLeastZero (int count) noexcept
{
    return std::max (count, 0);
}
} // namespace

ZIIRFilter_vDSP::ZIIRFilter_vDSP (int orderOrSections, bool biquadCascade)
    : filterState (std::make_unique<IIRFilterState>())
{
    auto& s = *filterState;
    s.isBiquad = biquadCascade;
    if (biquadCascade)
    {
        const int sections = atLeastZero (orderOrSections);
        s.order = 2 * orderOrSections;
        s.nbSections = orderOrSections;
        s.coeffs = std::make_unique<double[]> ((size_t) (5 * sections));
        s.xDlyLine = std::make_unique<float[]> ((size_t) (2 * sections + 2));
        if (sections > 0)
        {
            s.biquadSetup = ZVector::biquadCreateSetup (s.coeffs.get(), sections);
            if (s.biquadSetup == nullptr)
                throw std::bad_alloc();
        }
    }
    else
    {
        const int order = atLeastZero (orderOrSections);
        s.order = orderOrSections;
        s.coeffs = std::make_unique<double[]> ((size_t) (2 * order + 2));
        s.xDlyLine = std::make_unique<float[]> ((size_t) order);
        s.yDlyLine = std::make_unique<double[]> ((size_t) order);
    }
}

ZIIRFilter_vDSP::~ZIIRFilter_vDSP()
{
    if (filterState->biquadSetup != nullptr)
    {
        ZVector::biquadDestroySetup (filterState->biquadSetup);
        filterState->biquadSetup = nullptr;
    }
}

bool ZIIRFilter_vDSP::isFirstOrderDirectForm() const noexcept
{
    return ! filterState->isBiquad && filterState->order == 1;
}

void ZIIRFilter_vDSP::setCoeffIIRFilter (const double* coeffs)
{
    auto& s = *filterState;
    if (coeffs == nullptr)
        return;
    if (s.isBiquad)
    {
        // The setup is rewritten in place (no allocation); the delay array
        // is untouched, so the cascade goes on from its present state.
        ZIIRCoefficients::normaliseSections (coeffs, atLeastZero (s.nbSections), s.coeffs.get());
        ZVector::biquadSetCoefficients (s.biquadSetup, s.coeffs.get());
        return;
    }
    if (s.order < 0)
        return;
    ZIIRCoefficients::normaliseDirectForm (coeffs, s.order, s.coeffs.get());
    std::fill_n (s.xDlyLine.get(), s.order, 0.0f);
    std::fill_n (s.yDlyLine.get(), s.order, 0.0);
}

void ZIIRFilter_vDSP::setCoeffIIRFilter (const double* coeffs, const double* state)
{
    if (! isFirstOrderDirectForm() || coeffs == nullptr)
        return;
    ZIIRCoefficients::normaliseFirstOrder (coeffs, filterState->coeffs.get());
    filterState->yDlyLine[0] = state != nullptr ? state[0] : 0.0;
}

void ZIIRFilter_vDSP::applyIIRFilter (float* data, int n)
{
    applyIIRFilter (static_cast<const float*> (data), data, n);
}

void ZIIRFilter_vDSP::applyIIRFilter (const float* in, float* out, int n)
{
    auto& s = *filterState;
    if (n < 1 || in == nullptr || out == nullptr)
        return;

    if (s.isBiquad)
    {
        ZVector::biquad (s.biquadSetup, s.xDlyLine.get(), in, out, n);
        // A NaN or infinity would otherwise stay in the recursion for good.
        const int values = 2 * atLeastZero (s.nbSections) + 2;
        if (! ZIIRDirectForm::allFinite (s.xDlyLine.get(), values))
            std::fill_n (s.xDlyLine.get(), values, 0.0f);
        return;
    }

    if (s.order < 1 || s.order > 5)
        return;
    ZIIRDirectForm::runOrder (s.order, s.coeffs.get(), s.xDlyLine.get(), s.yDlyLine.get(), in, out, n, flushBelow);
    if (! ZIIRDirectForm::allFinite (s.xDlyLine.get(), s.order)
        || ! ZIIRDirectForm::allFinite (s.yDlyLine.get(), s.order))
    {
        std::fill_n (s.xDlyLine.get(), s.order, 0.0f);
        std::fill_n (s.yDlyLine.get(), s.order, 0.0);
    }
}

void ZIIRFilter_vDSP::setDlyLine (const double* state)
{
    if (isFirstOrderDirectForm() && state != nullptr)
        filterState->yDlyLine[0] = state[0];
}

void ZIIRFilter_vDSP::getDlyLine (double* state)
{
    if (isFirstOrderDirectForm() && state != nullptr)
        state[0] = filterState->yDlyLine[0];
}
