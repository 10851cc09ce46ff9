#pragma once

#include "dsp/ZIIRFilterBase.h"
#include "dsp/ZVector_vDSP.h"

// Float samples and input history, the single-precision cascade setup;
// outputs below the single-precision constant 1e-18, widened, are flushed;
// a one-argument design restarts a direct form from rest.
struct ZIIRSinglePrecision
{
    using Sample = float;
    using Setup = ZVector::BiquadSetup;
    static constexpr double flushBelow = (double) 1e-18f;
    static constexpr bool designKeepsHistories = false;
};

extern template class ZIIRFilterBase<ZIIRSinglePrecision>;

// Single-precision filter: a direct form of order 1 to 5 computed in double
// precision on float samples, or a cascade of biquad sections. The mode and
// size are fixed at construction. Double-precision calls on it do nothing.
class ZIIRFilter_vDSP : public ZIIRFilterBase<ZIIRSinglePrecision>
{
public:
    // A cascade of orderOrSections sections, or a direct form of that order;
    // every coefficient and history value starts at zero. Throws
    // std::bad_alloc when memory runs out.
    ZIIRFilter_vDSP (int orderOrSections, bool biquadCascade) : ZIIRFilterBase (orderOrSections, biquadCascade) {}

    // first, then second, from in to out (in may equal out): the same results
    // as the two calls one after the other. Two direct forms run in one loop,
    // their recursions side by side; anything else runs as the two calls.
    static void applyIIRFilterChain (ZIIRFilter_vDSP& first, ZIIRFilter_vDSP& second, const float* in, float* out,
                                     int n);

    // first and second as a chain, then ratio, then third, from the block's
    // start to its end in place: the same results as the three steps one
    // after the other over the whole block. With direct forms of orders it
    // has a loop for (2, 1 and 4: the high-gain pedal's), the third filter
    // runs a chunk behind the chain in one loop (ZIIRDirectForm::runStaggered)
    // and true is returned; otherwise nothing is done and false is returned.
    static bool applyStaggered (ZIIRFilter_vDSP& first, ZIIRFilter_vDSP& second, const ZVector::ExponentialRatio& ratio,
                                ZIIRFilter_vDSP& third, float* data, int n);

    // Outputs of smaller magnitude are written and remembered as 0: the
    // single-precision constant 1e-18, widened.
    using ZIIRFilterBase::flushBelow;

    // Around a change of rate by a whole factor, for n groups of factor
    // samples: the filter over the zero-stuffed x (x[i] at i·factor) into all
    // n·factor samples of out; or the filter over in[0..n·factor) keeping
    // x[i] = its output at i·factor, in used as scratch. The same results as
    // stuffing (or picking) around applyIIRFilter, to rounding for a cascade
    // (ZVector::biquadUpsample, biquadDownsample), exactly for a direct form.
    void applyIIRFilterUpsampling (const float* x, int n, int factor, float* out);
    void applyIIRFilterDownsampling (float* in, int n, int factor, float* x);
};
