/*
 * Imitates a loudspeaker cabinet with two IIR filters run one after the other in place: a
 * second-order high-pass, then a body filter of two second-order sections. prepare turns analog
 * coefficient sets into digital ones for the given rate through bilinearTransform. The filters'
 * state carries over from block to block.
 */
#include "pedals/drive/CabSimProcessor.h"

#include "pedals/drive/BilinearTransform.h"

CabSimProcessor::CabSimProcessor()
{
    ZIIRFilter::createFilter (highPass, 1, true);
    ZIIRFilter::createFilter (body, 2, true);
}

CabSimProcessor::~CabSimProcessor()
{
    body.reset();
    highPass.reset();
}

std::array<double, 6> CabSimProcessor::highPassCoefficients (double sampleRate) noexcept
{
    // two time constants, 1 ms and 0.47 ms, in the s term
    const double numerator[3] = { 0.0, 0.0, 3.196e-6 };
    // Only the s² term survives in the numerator, so the response rises as s² at low frequencies
    // and levels off above the corner.
    const double denominator[3] = { 1.0, 0.001 + 0.00047, 3.196e-6 };
    std::array<double, 6> coeffs {};
    bilinearTransform (numerator, denominator, 2, 1.0 / sampleRate, coeffs.data());
    return coeffs;
}

std::array<double, 12> CabSimProcessor::bodyCoefficients (double sampleRate) noexcept
{
    // Each numerator 1 + c·s² has no s term, which puts its zeros on the frequency axis and makes
    // the two notches.
    const double numerators[2][3] = { { 1.0, 0.0, 5.524453e-10 }, { 1.0, 0.0, 1.146029e-10 } };
    const double denominators[2][3] = { { 1.0, 1.076601e-5, 1.157811e-9 }, { 1.0, 6.227196e-5, 1.709413e-9 } };
    std::array<double, 12> coeffs {};
    for (int s = 0; s < 2; ++s)
        bilinearTransform (numerators[s], denominators[s], 2, 1.0 / sampleRate, coeffs.data() + 6 * s);
    return coeffs;
}

void CabSimProcessor::prepare (double sampleRate)
{
    const auto highPassDesign = highPassCoefficients (sampleRate);
    const auto bodyDesign = bodyCoefficients (sampleRate);
    highPass->setCoeffIIRFilter (highPassDesign.data());
    body->setCoeffIIRFilter (bodyDesign.data());
}

void CabSimProcessor::process (float* data, int n) noexcept
{
    highPass->applyIIRFilter (data, n);
    body->applyIIRFilter (data, n);
}
