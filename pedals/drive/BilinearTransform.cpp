#include "pedals/drive/BilinearTransform.h"

namespace
{
constexpr int maxOrder = 8;

// Multiplying both sides of H by Tᴺ·(1 + z⁻¹)ᴺ turns each term βj·sʲ into
// βj·2ʲ·Tᴺ⁻ʲ·(1 − z⁻¹)ʲ·(1 + z⁻¹)ᴺ⁻ʲ.
void transformPolynomial (const double* prototype, int order, double T, double* digital) noexcept
{
    for (int k = 0; k <= order; ++k)
        digital[k] = 0.0;

    for (int j = 0; j <= order; ++j)
    {
        // (1 − z⁻¹)ʲ·(1 + z⁻¹)ᴺ⁻ʲ, built factor by factor (integer-valued, exact)
        double poly[maxOrder + 1] = { 1.0 };
        int degree = 0;
        for (int f = 0; f < order; ++f)
        {
            const double sign = f < j ? -1.0 : 1.0;
            for (int k = degree + 1; k > 0; --k)
                poly[k] += sign * poly[k - 1];
            ++degree;
        }

        double scale = prototype[j];
        for (int p = 0; p < j; ++p)
            scale *= 2.0;
        for (int p = j; p < order; ++p)
            scale *= T;

        for (int k = 0; k <= order; ++k)
            digital[k] += scale * poly[k];
    }
}
} // namespace

void bilinearTransform (const double* numerator, const double* denominator, int order, double T, double* coeffs) noexcept
{
    if (order < 1 || order > maxOrder)
        return;

    transformPolynomial (numerator, order, T, coeffs);
    transformPolynomial (denominator, order, T, coeffs + order + 1);
}
