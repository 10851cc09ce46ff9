#pragma once

#include <array>

// Every pedal filter is an analogue prototype H(s) = B(s) / A(s) made digital
// by s = (2/T)·(1 − z⁻¹)/(1 + z⁻¹), without frequency pre-warping: the circuit
// models were fitted with this exact mapping, so warping would move the
// voicing. Designs run in double precision.

// numerator and denominator hold order + 1 prototype coefficients each,
// lowest power of s first. Writes 2·(order + 1) values to coeffs: b0..bN then
// a0..aN, unnormalised (the filter divides by a0), ready for
// ZIIRFilter::setCoeffIIRFilter. With order 2 the output is exactly one
// biquad section's b0, b1, b2, a0, a1, a2. order must be 1..8.
void bilinearTransform (const double* numerator, const double* denominator, int order, double T, double* coeffs) noexcept;

// The same for a prototype whose order is known at compile time, for a filter
// running at rate (T = 1/rate): the coefficient array a design hands over.
template <int Order>
std::array<double, 2 * Order + 2> bilinearDesign (const std::array<double, Order + 1>& numerator,
                                                  const std::array<double, Order + 1>& denominator,
                                                  double rate) noexcept
{
    std::array<double, 2 * Order + 2> coeffs {};
    bilinearTransform (numerator.data(), denominator.data(), Order, 1.0 / rate, coeffs.data());
    return coeffs;
}
