/*
 * Instantiates the shared filter members once for double precision.
 */
#include "dsp/ZIIRFilter64_vDSP.h"

#include "dsp/ZIIRFilterBaseImpl.h"

template class ZIIRFilterBase<ZIIRDoublePrecision>;
