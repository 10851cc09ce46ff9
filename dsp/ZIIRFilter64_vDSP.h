#pragma once

#include "dsp/ZIIRFilterBase.h"
#include "dsp/ZVector_vDSP.h"

// Double samples and input history, the double-precision cascade setup;
// outputs smaller than 1e-15 are flushed; a one-argument design keeps a
// direct form's histories, so the output glides on from where it is.
struct ZIIRDoublePrecision
{
    using Sample = double;
    using Setup = ZVector::BiquadSetupD;
    static constexpr double flushBelow = 1e-15;
    static constexpr bool designKeepsHistories = true;
};

extern template class ZIIRFilterBase<ZIIRDoublePrecision>;

// Double-precision twin of ZIIRFilter_vDSP for double samples. Unlike the
// single-precision class, a one-argument design keeps a direct form's
// histories, so an owner can change a smoother's coefficients mid-glide;
// the order-1 state operations let it set and read the output directly.
// Single-precision calls on it do nothing.
class ZIIRFilter64_vDSP : public ZIIRFilterBase<ZIIRDoublePrecision>
{
public:
    // A direct form of order orderOrSections, or a cascade of that many
    // sections; everything starts at zero. Throws std::bad_alloc when
    // memory runs out.
    explicit ZIIRFilter64_vDSP (int orderOrSections, bool biquadCascade = false)
        : ZIIRFilterBase (orderOrSections, biquadCascade)
    {
    }
};
