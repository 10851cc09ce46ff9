#include "dsp/ZIIRFilter_vDSP.h"

#include "dsp/ZIIRCoefficients.h"
#include "dsp/ZIIRDirectForm.h"

#include <algorithm>
#include <new>

namespace
{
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
        clearDelayUnlessFinite();
        return;
    }

    if (s.order < 1 || s.order > 5)
        return;
    ZIIRDirectForm::runOrder (s.order, s.coeffs.get(), s.xDlyLine.get(), s.yDlyLine.get(), in, out, n, flushBelow);
    clearHistoriesUnlessFinite();
}

void ZIIRFilter_vDSP::clearDelayUnlessFinite() noexcept
{
    auto& s = *filterState;
    const int values = 2 * atLeastZero (s.nbSections) + 2;
    if (! ZIIRDirectForm::allFinite (s.xDlyLine.get(), values))
        std::fill_n (s.xDlyLine.get(), values, 0.0f);
}

void ZIIRFilter_vDSP::applyIIRFilterUpsampling (const float* x, int n, int factor, float* out)
{
    auto& s = *filterState;
    if (n < 1 || factor < 1 || x == nullptr || out == nullptr)
        return;
    if (s.isBiquad)
    {
        ZVector::biquadUpsample (s.biquadSetup, s.xDlyLine.get(), x, n, factor, out);
        clearDelayUnlessFinite();
        return;
    }
    const int count = n * factor;
    std::fill_n (out, count, 0.0f);
    for (int i = 0; i < n; ++i)
        out[i * factor] = x[i];
    applyIIRFilter (out, count);
}

void ZIIRFilter_vDSP::applyIIRFilterDownsampling (float* in, int n, int factor, float* x)
{
    auto& s = *filterState;
    if (n < 1 || factor < 1 || in == nullptr || x == nullptr)
        return;
    if (s.isBiquad)
    {
        ZVector::biquadDownsample (s.biquadSetup, s.xDlyLine.get(), in, n, factor, x);
        clearDelayUnlessFinite();
        return;
    }
    applyIIRFilter (in, n * factor);
    for (int i = 0; i < n; ++i)
        x[i] = in[i * factor];
}

bool ZIIRFilter_vDSP::isRunnableDirectForm() const noexcept
{
    return ! filterState->isBiquad && filterState->order >= 1 && filterState->order <= 5;
}

void ZIIRFilter_vDSP::clearHistoriesUnlessFinite() noexcept
{
    auto& s = *filterState;
    if (! ZIIRDirectForm::allFinite (s.xDlyLine.get(), s.order)
        || ! ZIIRDirectForm::allFinite (s.yDlyLine.get(), s.order))
    {
        std::fill_n (s.xDlyLine.get(), s.order, 0.0f);
        std::fill_n (s.yDlyLine.get(), s.order, 0.0);
    }
}

void ZIIRFilter_vDSP::applyIIRFilterChain (ZIIRFilter_vDSP& first, ZIIRFilter_vDSP& second, const float* in,
                                           float* out, int n)
{
    if (n < 1 || in == nullptr || out == nullptr)
        return;
    if (! first.isRunnableDirectForm() || ! second.isRunnableDirectForm() || &first == &second)
    {
        first.applyIIRFilter (in, out, n);
        second.applyIIRFilter (out, n);
        return;
    }
    auto& a = *first.filterState;
    auto& b = *second.filterState;
    ZIIRDirectForm::runChainOrders (a.order, a.coeffs.get(), a.xDlyLine.get(), a.yDlyLine.get(), b.order,
                                    b.coeffs.get(), b.xDlyLine.get(), b.yDlyLine.get(), in, out, n, flushBelow);
    first.clearHistoriesUnlessFinite();
    second.clearHistoriesUnlessFinite();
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

bool ZIIRFilter_vDSP::applyStaggered (ZIIRFilter_vDSP& first, ZIIRFilter_vDSP& second,
                                      const ZVector::ExponentialRatio& ratio, ZIIRFilter_vDSP& third, float* data, int n)
{
    if (data == nullptr || n < 1 || &first == &second || &first == &third || &second == &third)
        return false;
    if (! first.isRunnableDirectForm() || ! second.isRunnableDirectForm() || ! third.isRunnableDirectForm())
        return false;
    auto& a = *first.filterState;
    auto& b = *second.filterState;
    auto& c = *third.filterState;
    if (a.order != 2 || b.order != 1 || c.order != 4)
        return false;

    ZIIRDirectForm::Recursion<2> r1;
    ZIIRDirectForm::Recursion<1> r2;
    ZIIRDirectForm::Recursion<4> r3;
    r1.load (a.coeffs.get(), a.xDlyLine.get(), a.yDlyLine.get());
    r2.load (b.coeffs.get(), b.xDlyLine.get(), b.yDlyLine.get());
    r3.load (c.coeffs.get(), c.xDlyLine.get(), c.yDlyLine.get());
    ZIIRDirectForm::runStaggered (
        r1, r2, r3, [&ratio] (float* x, int count) noexcept { ZVector::exponentialRatio (ratio, x, count); }, data, n,
        flushBelow);
    r1.store (a.xDlyLine.get(), a.yDlyLine.get());
    r2.store (b.xDlyLine.get(), b.yDlyLine.get());
    r3.store (c.xDlyLine.get(), c.yDlyLine.get());
    first.clearHistoriesUnlessFinite();
    second.clearHistoriesUnlessFinite();
    third.clearHistoriesUnlessFinite();
    return true;
}
