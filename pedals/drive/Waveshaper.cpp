#include "pedals/drive/Waveshaper.h"

#include "dsp/ZVector_vDSP.h"

namespace
{
constexpr float limit = 70.0f;
}

ZVector::ExponentialRatio ratioOf (const WaveshaperStage& stage) noexcept
{
    return { stage.offset, stage.g1, stage.a, stage.b, stage.g2, stage.d, stage.c, limit };
}

void applyWaveshaper (const WaveshaperStage& stage, float* x, float* numerator, float* denominator, int n) noexcept
{
    if (x != nullptr && numerator != nullptr && denominator != nullptr)
    {
        // The same operations in one pass over x, which stays in cache; the
        // scratch buffers are not needed.
        const auto ratio = ratioOf (stage);
        ZVector::exponentialRatio (ratio, x, n);
        return;
    }

    // Some buffer is missing: the steps one by one, each skipped without its buffers.
    if (stage.offset != 0.0f)
        ZVector::addScalar (x, stage.offset, x, n);

    ZVector::multiplyScalar (x, stage.g1, numerator, n);
    ZVector::clip (numerator, -limit, limit, numerator, n);
    ZVector::exp (numerator, numerator, n);
    ZVector::multiplyScalar (numerator, stage.a, numerator, n);
    ZVector::addScalar (numerator, stage.b, numerator, n);

    ZVector::multiplyScalar (x, stage.g2, denominator, n);
    ZVector::clip (denominator, -limit, limit, denominator, n);
    ZVector::exp (denominator, denominator, n);
    ZVector::addScalar (denominator, stage.d, denominator, n);

    ZVector::divide (numerator, denominator, x, n);
    ZVector::addScalar (x, stage.c, x, n);
}
