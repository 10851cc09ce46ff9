/*
 * Computes the gate level's current scale Z and exponent coefficient Y per sample in single
 * precision. It uses the formulas of OrbelleJfet's double versions, with each exponent argument
 * clipped to ±70.
 */
#include "pedals/phaser/OrbelleJfetVectors.h"

#include "dsp/ZVector_vDSP.h"

namespace
{
// e^70 ≈ 2.5e30 stays below float's maximum of about 3.4e38.
constexpr float exponentLimit = 70.0f;
}

void OrbelleJfetVectors::computeCurrentScale (const float* control, float* z, int n) noexcept
{
    if (control == nullptr)
        return;
    ZVector::multiplyScalar (control, -0.9007421f, z, n);
    ZVector::clip (z, -exponentLimit, exponentLimit, z, n);
    ZVector::exp (z, z, n);
    ZVector::addScalar (z, 1.176061f, z, n);
    // control is read again after z has been written, so z must not share memory with control.
    ZVector::multiply (z, control, z, n);
    ZVector::multiplyScalar (z, 0.5503997f, z, n);
    ZVector::clip (z, -exponentLimit, exponentLimit, z, n);
    ZVector::exp (z, z, n);
    ZVector::multiplyScalar (z, -0.004448843f, z, n);
}

void OrbelleJfetVectors::computeExponentCoefficient (const float* control, float* y, int n) noexcept
{
    if (control == nullptr)
        return;
    ZVector::multiplyScalar (control, 1.227908f, y, n);
    ZVector::clip (y, -exponentLimit, exponentLimit, y, n);
    ZVector::exp (y, y, n);
    ZVector::addScalar (y, 0.4717168f, y, n);
    ZVector::multiply (y, control, y, n);
    ZVector::multiplyScalar (y, -3.358078f, y, n);
    ZVector::clip (y, -exponentLimit, exponentLimit, y, n);
    ZVector::exp (y, y, n);
    ZVector::multiplyScalar (y, -0.137937f, y, n);
    ZVector::addScalar (y, -1.06f, y, n);
}
