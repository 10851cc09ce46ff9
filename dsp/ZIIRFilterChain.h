#pragma once

#include "dsp/ZIIRFilter.h"
#include "dsp/ZVector_vDSP.h"

// Two filters in a row on a block of floats, in place: the same results as
// first.applyIIRFilter (data, n) followed by second.applyIIRFilter (data, n).
// When both are direct forms of the single-precision library their
// recursions run in one loop, so that the processor overlaps the two
// dependency chains instead of paying for them one after the other.
void applyIIRFilterChain (ZIIRFilter& first, ZIIRFilter& second, float* data, int n);

// first and second as above, then ZVector::exponentialRatio (ratio), then
// third, in place: the same results as those three steps over the whole block.
// For the high-gain pedal's orders (2, 1, then 4) the third filter runs one
// chunk behind the other two in the same loop, so that their recursions
// overlap; otherwise the steps run one after the other.
void applyIIRFilterChainRatioFilter (ZIIRFilter& first, ZIIRFilter& second, const ZVector::ExponentialRatio& ratio,
                                     ZIIRFilter& third, float* data, int n);
