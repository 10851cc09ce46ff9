#include "dsp/ZIIRFilter.h"

#include "dsp/ZIIRFilter_vDSP.h"

void ZIIRFilter::createFilter (std::unique_ptr<ZIIRFilter>& out, int orderOrSections, bool biquadCascade)
{
    // Built in full before out changes, so a failed allocation leaves out as it was;
    // the assignment installs the new filter before it destroys the old one.
    std::unique_ptr<ZIIRFilter> filter = std::make_unique<ZIIRFilter_vDSP> (orderOrSections, biquadCascade);
    out = std::move (filter);
}
