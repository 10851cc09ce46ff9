/*
 * Chooses the oversampling factor from the rate and moves samples between the base and oversampled
 * rates. When the filter is a ZIIRFilter_vDSP and the phase is 0, it takes the library's combined
 * paths; otherwise it zero-stuffs or decimates around a plain filter run.
 */
#include "pedals/drive/Oversampling.h"

#include "dsp/ZIIRFilter_vDSP.h"
#include "dsp/ZVector_vDSP.h"

int overSamplingFactorFor (double sampleRate, bool highQuality) noexcept
{
    const double quotient = (highQuality ? 600000.0 : 300000.0) / sampleRate;
    // The test is written negated so that a NaN quotient also gives 1.
    if (! (quotient >= 2.0))
        return 1;
    if (quotient >= (double) maxOverSamplingFactor)
        return maxOverSamplingFactor;
    return (int) quotient;
}

void zeroStuff (const float* x, int n, int factor, int& phase, float* out) noexcept
{
    if (n <= 0 || x == nullptr || out == nullptr || factor <= 0 || phase < 0 || phase >= factor)
        return;

    const int count = n * factor;
    ZVector::clear (out, count);
    for (int i = 0; i < n; ++i)
        out[phase + i * factor] = x[i];
    // count is a multiple of factor, so the phase comes back unchanged.
    phase = (phase + count) % factor;
}

void decimate (const float* in, int count, int factor, int& phase, float* x) noexcept
{
    if (count <= 0 || in == nullptr || x == nullptr || factor <= 0 || phase < 0 || phase >= factor)
        return;

    // For example, count 10, factor 4 and phase 1 keep indices 1, 5 and 9, and the phase becomes
    // 3, where the next kept sample falls in the following block.
    const int kept = (count + factor - 1 - phase) / factor;
    for (int j = 0; j < kept; ++j)
        x[j] = in[phase + j * factor];
    phase = (phase + count) % factor;
}

void upsample (ZIIRFilter& filter, const float* x, int n, int factor, int& phase, float* out) noexcept
{
    auto* library = dynamic_cast<ZIIRFilter_vDSP*> (&filter);
    if (library != nullptr && n > 0 && x != nullptr && out != nullptr && factor > 0 && phase == 0)
    {
        library->applyIIRFilterUpsampling (x, n, factor, out);
        return;
    }
    zeroStuff (x, n, factor, phase, out);
    filter.applyIIRFilter (out, n * factor);
}

void downsample (ZIIRFilter& filter, float* in, int count, int factor, int& phase, float* x) noexcept
{
    auto* library = dynamic_cast<ZIIRFilter_vDSP*> (&filter);
    if (library != nullptr && count > 0 && in != nullptr && x != nullptr && factor > 0 && phase == 0
        && count % factor == 0)
    {
        library->applyIIRFilterDownsampling (in, count / factor, factor, x);
        return;
    }
    filter.applyIIRFilter (in, count);
    decimate (in, count, factor, phase, x);
}
