/*
 * Fades between two IIR filters: a fade length taken from the rate, and a per-block step that
 * mixes both filters' outputs with complementary linear weights.
 */
#include "pedals/drive/FilterCrossFade.h"

#include "dsp/ZIIRFilter.h"
#include "dsp/ZVector_vDSP.h"

int crossFadeLengthFor (double sampleRate) noexcept
{
    const double ratio = sampleRate / 44100.0;
    int k = 1;
    // For example, 48 kHz gives ratio 1.09, k = 1 and 8000 samples; 96 kHz gives k = 2 and 16000;
    // 192 kHz gives k = 4 and 32000.
    if (ratio >= 4.0)
        k = 4;
    else if (ratio >= 2.0)
        k = (int) ratio;
    return 8000 * k;
}

bool crossFadeBlock (ZIIRFilter& oldFilter, ZIIRFilter& newFilter, float* data, int n,
                     int& fadePos, int fadeLength, float fadeStep,
                     float* oldOutput, float* oldWeights, float* newWeights) noexcept
{
    if (n > 0 && (data == nullptr || oldOutput == nullptr || oldWeights == nullptr || newWeights == nullptr))
        return false;

    // The old filter must read data before the new one overwrites it in place.
    oldFilter.applyIIRFilter (data, oldOutput, n);
    newFilter.applyIIRFilter (data, n);

    const int p = fadePos;
    int count = n;
    bool ended = false;
    if (p + n < fadeLength)
    {
        fadePos = p + n;
    }
    else
    {
        // When the fade ends here, the whole block first gets new-only weights, and the ramp below
        // covers only the first fadeLength − p samples. For example, fadeLength 8000, p 7900 and n
        // 256 give 100 ramped samples and 156 from the new filter alone.
        ZVector::fill (1.0f, newWeights, n);
        ZVector::clear (oldWeights, n);
        fadePos = 0;
        ended = true;
        count = fadeLength - p;
    }

    ZVector::ramp ((float) p / (float) fadeLength, fadeStep, newWeights, count);
    ZVector::negate (newWeights, oldWeights, count);
    ZVector::addScalar (oldWeights, 1.0f, oldWeights, count);

    ZVector::multiply (data, newWeights, data, n);
    ZVector::multiplyAdd (oldWeights, oldOutput, data, data, n);
    return ended;
}
