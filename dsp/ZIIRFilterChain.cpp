/*
 * Routes chained filtering on the abstract ZIIRFilter: if every filter passed is a
 * ZIIRFilter_vDSP, the work goes to that class's fused static loops. Otherwise each step runs on
 * its own, in order: the virtual applyIIRFilter calls and ZVector::exponentialRatio.
 */
#include "dsp/ZIIRFilterChain.h"

#include "dsp/ZIIRFilter_vDSP.h"

void applyIIRFilterChain (ZIIRFilter& first, ZIIRFilter& second, float* data, int n)
{
    auto* a = dynamic_cast<ZIIRFilter_vDSP*> (&first);
    auto* b = dynamic_cast<ZIIRFilter_vDSP*> (&second);
    if (a != nullptr && b != nullptr)
    {
        ZIIRFilter_vDSP::applyIIRFilterChain (*a, *b, data, data, n);
        return;
    }
    first.applyIIRFilter (data, n);
    second.applyIIRFilter (data, n);
}

void applyIIRFilterChainRatioFilter (ZIIRFilter& first, ZIIRFilter& second, const ZVector::ExponentialRatio& ratio,
                                     ZIIRFilter& third, float* data, int n)
{
    auto* a = dynamic_cast<ZIIRFilter_vDSP*> (&first);
    auto* b = dynamic_cast<ZIIRFilter_vDSP*> (&second);
    auto* c = dynamic_cast<ZIIRFilter_vDSP*> (&third);
    // applyStaggered returns false before touching data or any history, so on other orders or
    // repeated filters the step-by-step path below still starts from the original block and
    // states.
    if (a != nullptr && b != nullptr && c != nullptr && ZIIRFilter_vDSP::applyStaggered (*a, *b, ratio, *c, data, n))
        return;
    applyIIRFilterChain (first, second, data, n);
    ZVector::exponentialRatio (ratio, data, n);
    third.applyIIRFilter (data, n);
}
