// Element-wise steps. Plain loops: at -O3 the compiler vectorises each of
// them (with a run-time overlap check, since a destination may equal a
// source). Only the reductions are written by hand, because a vectorised
// reduction reorders the arithmetic and the compiler will not do that
// without fast-math.

#include "dsp/ZVectorSimd.h"
#include "dsp/ZVector_vDSP.h"

#include <cmath>
#include <cstring>

namespace ZVector
{
void clear (float* d, int n) noexcept
{
    if (d != nullptr && n > 0)
        std::memset (d, 0, sizeof (float) * (size_t) n);
}

void fill (float value, float* d, int n) noexcept
{
    if (d == nullptr || n < 1)
        return;
    for (int i = 0; i < n; ++i)
        d[i] = value;
}

void ramp (float start, float step, float* d, int n) noexcept
{
    if (d == nullptr || n < 1)
        return;
    for (int i = 0; i < n; ++i)
        d[i] = start + (float) i * step;
}

void addScalar (const float* a, float s, float* d, int n) noexcept
{
    if (a == nullptr || d == nullptr || n < 1)
        return;
    for (int i = 0; i < n; ++i)
        d[i] = a[i] + s;
}

void multiplyScalar (const float* a, float s, float* d, int n) noexcept
{
    if (a == nullptr || d == nullptr || n < 1)
        return;
    for (int i = 0; i < n; ++i)
        d[i] = a[i] * s;
}

void multiply (const float* a, const float* b, float* d, int n) noexcept
{
    if (a == nullptr || b == nullptr || d == nullptr || n < 1)
        return;
    for (int i = 0; i < n; ++i)
        d[i] = a[i] * b[i];
}

void divide (const float* numerator, const float* denominator, float* d, int n) noexcept
{
    if (numerator == nullptr || denominator == nullptr || d == nullptr || n < 1)
        return;
    for (int i = 0; i < n; ++i)
        d[i] = numerator[i] / denominator[i];
}

void negate (const float* a, float* d, int n) noexcept
{
    if (a == nullptr || d == nullptr || n < 1)
        return;
    for (int i = 0; i < n; ++i)
        d[i] = -a[i];
}

void multiplyAdd (const float* a, const float* b, const float* c, float* d, int n) noexcept
{
    if (a == nullptr || b == nullptr || c == nullptr || d == nullptr || n < 1)
        return;
    // Product rounded, then the sum: the same result on every machine.
    for (int i = 0; i < n; ++i)
    {
        const float product = a[i] * b[i];
        d[i] = product + c[i];
    }
}

void clip (const float* a, float low, float high, float* d, int n) noexcept
{
    if (a == nullptr || d == nullptr || n < 1)
        return;
    // Written as the compare-and-select pair that maps onto max/min
    // instructions; a NaN sample passes through as NaN.
    for (int i = 0; i < n; ++i)
    {
        const float raised = a[i] < low ? low : a[i];
        d[i] = high < raised ? high : raised;
    }
}

float maxMagnitude (const float* a, int n) noexcept
{
    if (a == nullptr || n < 1)
        return 0.0f;
    int i = 0;
    float best = 0.0f;
#if ZVECTOR_X86
    // maxps returns its second operand when the first is NaN, so NaN
    // samples, given first, never win.
    const __m128 absMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    __m128 m0 = _mm_setzero_ps();
    __m128 m1 = _mm_setzero_ps();
    for (; i + 8 <= n; i += 8)
    {
        m0 = _mm_max_ps (_mm_and_ps (_mm_loadu_ps (a + i), absMask), m0);
        m1 = _mm_max_ps (_mm_and_ps (_mm_loadu_ps (a + i + 4), absMask), m1);
    }
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, _mm_max_ps (m0, m1));
    for (float v : lanes)
        best = v > best ? v : best;
#endif
    for (; i < n; ++i)
    {
        const float v = std::fabs (a[i]);
        best = v > best ? v : best;
    }
    return best;
}

double mean (const double* a, int n) noexcept
{
    if (a == nullptr || n < 1)
        return 0.0;
    // Four running sums break the dependency between additions.
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        s0 += a[i];
        s1 += a[i + 1];
        s2 += a[i + 2];
        s3 += a[i + 3];
    }
    for (; i < n; ++i)
        s0 += a[i];
    return ((s0 + s1) + (s2 + s3)) / (double) n;
}

void copy (const float* a, float* d, int n) noexcept
{
    if (a != nullptr && d != nullptr && n > 0 && a != d)
        std::memmove (d, a, sizeof (float) * (size_t) n);
}
} // namespace ZVector
