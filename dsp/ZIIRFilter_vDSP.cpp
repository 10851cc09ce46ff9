/*
 * Adds the single-precision filter's resampling paths and its fused multi-filter loops on top of
 * ZIIRFilterBase, whose code is instantiated here. A biquad cascade resamples through ZVector
 * kernels; a direct form zero-stuffs or picks around applyIIRFilter. The fused paths read each
 * filter's filterState, run the recursions together in ZIIRDirectForm, then call
 * clearHistoriesUnlessFinite on every filter.
 */
#include "dsp/ZIIRFilter_vDSP.h"

#include "dsp/ZIIRDirectForm.h"
#include "dsp/ZIIRFilterBaseImpl.h"

#include <algorithm>

// Pairs with the extern template in the header, so other files link to this one instantiation.
template class ZIIRFilterBase<ZIIRSinglePrecision>;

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
    // For example, n = 3 and factor = 4 give 12 outputs: x at out[0], out[4] and out[8], zeros
    // elsewhere, all 12 then filtered.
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

void ZIIRFilter_vDSP::applyIIRFilterChain (ZIIRFilter_vDSP& first, ZIIRFilter_vDSP& second, const float* in,
                                           float* out, int n)
{
    if (n < 1 || in == nullptr || out == nullptr)
        return;
    // The same filter passed twice must advance its history twice, which the two plain calls do.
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

bool ZIIRFilter_vDSP::applyStaggered (ZIIRFilter_vDSP& first, ZIIRFilter_vDSP& second,
                                      const ZVector::ExponentialRatio& ratio, ZIIRFilter_vDSP& third, float* data, int n)
{
    // Each Recursion stores back into its own filter's histories, so with a filter given twice the
    // later store would overwrite the earlier one.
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
    // Chunks of whole multiples of 16 meet the ratio's kernel groups where
    // they fall over the whole block, so the results keep their bits.
    ZIIRDirectForm::runStaggered (
        r1, r2, r3, [&ratio] (float* x, int count) noexcept { ZVector::exponentialRatio (ratio, x, count); }, data, n,
        flushBelow);
    r1.store (a.xDlyLine.get(), a.yDlyLine.get());
    r2.store (b.xDlyLine.get(), b.yDlyLine.get());
    r3.store (c.xDlyLine.get(), c.yDlyLine.get());
    // This runs after the stores, so each check sees the histories the loop left.
    first.clearHistoriesUnlessFinite();
    second.clearHistoriesUnlessFinite();
    third.clearHistoriesUnlessFinite();
    return true;
}
