// The exponential ratio of the drive pedals' gain stages in one pass over the
// samples, instead of a dozen passes of separate steps over scratch buffers:
// each vector of samples goes through the offset, both clipped exponentials,
// the scale and the offsets, the division and the last offset in registers.
// Every operation is the same single-precision operation, in the same order,
// as the separate steps (ZVector::addScalar, multiplyScalar, clip, exp,
// divide), and the exponentials are ZVector::exp's own kernels taken in the
// same groups from the start of the buffer (groups of 16 with AVX2, 8 with
// SSE2, std::exp for a group with a lane out of range), so the result is the
// same to the bit.

#include "dsp/ZVectorExpKernels.h"
#include "dsp/ZVectorKernels.h"
#include "dsp/ZVectorSimd.h"
#include "dsp/ZVector_vDSP.h"

#include <cmath>
#include <cstring>

namespace ZVector
{
namespace
{
// The separate steps' clip: raise to low, then lower to high; NaN passes.
inline float clipScalar (float v, float low, float high) noexcept
{
    const float raised = v < low ? low : v;
    return high < raised ? high : raised;
}

void exponentialRatioPortable (const ExponentialRatio& r, float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float u = r.offset != 0.0f ? x[i] + r.offset : x[i];
        const float numerator = std::exp (clipScalar (u * r.g1, -r.limit, r.limit)) * r.a + r.b;
        const float denominator = std::exp (clipScalar (u * r.g2, -r.limit, r.limit)) + r.d;
        x[i] = numerator / denominator + r.c;
    }
}

// A group of `width` samples through a kernel, the tail through a copy padded
// with zeros, as ZVector::exp pads its arguments.
template <int width, typename Group>
inline void forEachGroup (float* x, int n, Group group) noexcept
{
    int i = 0;
    for (; i + width <= n; i += width)
        group (x + i);
    if (i < n)
    {
        alignas (64) float padded[width] = {};
        std::memcpy (padded, x + i, sizeof (float) * (size_t) (n - i));
        group (padded);
        std::memcpy (x + i, padded, sizeof (float) * (size_t) (n - i));
    }
}

#if ZVECTOR_X86
using expkernels::expAvx2;
using expkernels::expSse2;
using expkernels::inRangeAvx2;
using expkernels::inRangeSse2;

// std::exp for a whole group whose arguments are not all in the kernel's range.
template <int width>
inline void expLibrary (float* values) noexcept
{
    for (int k = 0; k < width; ++k)
        values[k] = std::exp (values[k]);
}

// ---- SSE2: two vectors of four, as ZVector::exp's SSE2 groups of eight ----

struct Sse2Constants
{
    explicit Sse2Constants (const ExponentialRatio& r)
        : offset (_mm_set1_ps (r.offset)), g1 (_mm_set1_ps (r.g1)), a (_mm_set1_ps (r.a)), b (_mm_set1_ps (r.b)),
          g2 (_mm_set1_ps (r.g2)), d (_mm_set1_ps (r.d)), c (_mm_set1_ps (r.c)), low (_mm_set1_ps (-r.limit)),
          high (_mm_set1_ps (r.limit)), withOffset (r.offset != 0.0f)
    {
    }
    __m128 offset, g1, a, b, g2, d, c, low, high;
    bool withOffset;
};

// min (max) with the operands in this order keep a NaN lane NaN, like clipScalar.
inline __m128 clipSse2 (__m128 v, const Sse2Constants& k) noexcept
{
    return _mm_min_ps (k.high, _mm_max_ps (k.low, v));
}

// Both exponentials of a group of eight: arguments in, e^ out.
inline void expGroupSse2 (__m128 (&v)[2]) noexcept
{
    if (inRangeSse2 (v[0]) && inRangeSse2 (v[1]))
    {
        v[0] = expSse2 (v[0]);
        v[1] = expSse2 (v[1]);
        return;
    }
    alignas (16) float values[8];
    _mm_store_ps (values, v[0]);
    _mm_store_ps (values + 4, v[1]);
    expLibrary<8> (values);
    v[0] = _mm_load_ps (values);
    v[1] = _mm_load_ps (values + 4);
}

void exponentialRatioSse2 (const ExponentialRatio& r, float* x, int n) noexcept
{
    const Sse2Constants k (r);
    forEachGroup<8> (x, n, [&k] (float* p) {
        __m128 u[2] = { _mm_loadu_ps (p), _mm_loadu_ps (p + 4) };
        if (k.withOffset)
            for (auto& v : u)
                v = _mm_add_ps (v, k.offset);
        __m128 numerator[2], denominator[2];
        for (int j = 0; j < 2; ++j)
        {
            numerator[j] = clipSse2 (_mm_mul_ps (u[j], k.g1), k);
            denominator[j] = clipSse2 (_mm_mul_ps (u[j], k.g2), k);
        }
        expGroupSse2 (numerator);
        expGroupSse2 (denominator);
        for (int j = 0; j < 2; ++j)
        {
            const __m128 top = _mm_add_ps (_mm_mul_ps (numerator[j], k.a), k.b);
            const __m128 bottom = _mm_add_ps (denominator[j], k.d);
            _mm_storeu_ps (p + 4 * j, _mm_add_ps (_mm_div_ps (top, bottom), k.c));
        }
    });
}

// ---- AVX2: two vectors of eight, as ZVector::exp's AVX2 groups of sixteen ----

ZVECTOR_AVX2 inline __m256 clipAvx2 (__m256 v, __m256 low, __m256 high) noexcept
{
    return _mm256_min_ps (high, _mm256_max_ps (low, v));
}

ZVECTOR_AVX2 inline void expGroupAvx2 (__m256& v0, __m256& v1) noexcept
{
    if (inRangeAvx2 (v0) && inRangeAvx2 (v1))
    {
        v0 = expAvx2 (v0);
        v1 = expAvx2 (v1);
        return;
    }
    alignas (32) float values[16];
    _mm256_store_ps (values, v0);
    _mm256_store_ps (values + 8, v1);
    expLibrary<16> (values);
    v0 = _mm256_load_ps (values);
    v1 = _mm256_load_ps (values + 8);
}

// Whether any lane of four vectors is NaN.
ZVECTOR_AVX2 inline bool anyNotANumber (__m256 v0, __m256 v1, __m256 v2, __m256 v3) noexcept
{
    const __m256 first = _mm256_or_ps (_mm256_cmp_ps (v0, v0, _CMP_UNORD_Q), _mm256_cmp_ps (v1, v1, _CMP_UNORD_Q));
    const __m256 second = _mm256_or_ps (_mm256_cmp_ps (v2, v2, _CMP_UNORD_Q), _mm256_cmp_ps (v3, v3, _CMP_UNORD_Q));
    return _mm256_movemask_ps (_mm256_or_ps (first, second)) != 0;
}

// bounded: the clip limit lies inside the polynomial's range, so a clipped
// argument can be out of that range only as NaN, and one test for NaN over
// the group stands for both exponentials' range tests.
template <bool bounded>
ZVECTOR_AVX2 inline void exponentialRatioGroupAvx2 (const ExponentialRatio& r, float* p) noexcept
{
    const __m256 low = _mm256_set1_ps (-r.limit), high = _mm256_set1_ps (r.limit);
    __m256 u0 = _mm256_loadu_ps (p), u1 = _mm256_loadu_ps (p + 8);
    if (r.offset != 0.0f)
    {
        u0 = _mm256_add_ps (u0, _mm256_set1_ps (r.offset));
        u1 = _mm256_add_ps (u1, _mm256_set1_ps (r.offset));
    }
    __m256 n0 = clipAvx2 (_mm256_mul_ps (u0, _mm256_set1_ps (r.g1)), low, high);
    __m256 n1 = clipAvx2 (_mm256_mul_ps (u1, _mm256_set1_ps (r.g1)), low, high);
    __m256 d0 = clipAvx2 (_mm256_mul_ps (u0, _mm256_set1_ps (r.g2)), low, high);
    __m256 d1 = clipAvx2 (_mm256_mul_ps (u1, _mm256_set1_ps (r.g2)), low, high);
    if (bounded && ! anyNotANumber (n0, n1, d0, d1))
    {
        n0 = expAvx2 (n0);
        n1 = expAvx2 (n1);
        d0 = expAvx2 (d0);
        d1 = expAvx2 (d1);
    }
    else
    {
        expGroupAvx2 (n0, n1);
        expGroupAvx2 (d0, d1);
    }
    const __m256 a = _mm256_set1_ps (r.a), b = _mm256_set1_ps (r.b), d = _mm256_set1_ps (r.d), c = _mm256_set1_ps (r.c);
    n0 = _mm256_add_ps (_mm256_mul_ps (n0, a), b);
    n1 = _mm256_add_ps (_mm256_mul_ps (n1, a), b);
    d0 = _mm256_add_ps (d0, d);
    d1 = _mm256_add_ps (d1, d);
    _mm256_storeu_ps (p, _mm256_add_ps (_mm256_div_ps (n0, d0), c));
    _mm256_storeu_ps (p + 8, _mm256_add_ps (_mm256_div_ps (n1, d1), c));
}

template <bool bounded>
ZVECTOR_AVX2 void exponentialRatioGroupsAvx2 (const ExponentialRatio& r, float* x, int n) noexcept
{
    int i = 0;
    for (; i + 16 <= n; i += 16)
        exponentialRatioGroupAvx2<bounded> (r, x + i);
    if (i < n)
    {
        alignas (32) float padded[16] = {};
        std::memcpy (padded, x + i, sizeof (float) * (size_t) (n - i));
        exponentialRatioGroupAvx2<bounded> (r, padded);
        std::memcpy (x + i, padded, sizeof (float) * (size_t) (n - i));
    }
}

// Spelled out rather than through forEachGroup: a lambda cannot carry the
// target attribute the intrinsics need.
ZVECTOR_AVX2 void exponentialRatioAvx2 (const ExponentialRatio& r, float* x, int n) noexcept
{
    // NaN fails the comparison: a NaN limit takes the general path.
    if (std::fabs (r.limit) <= expkernels::highF && std::fabs (r.limit) <= -expkernels::lowF)
        exponentialRatioGroupsAvx2<true> (r, x, n);
    else
        exponentialRatioGroupsAvx2<false> (r, x, n);
}
#endif

void exponentialRatioAt (kernels::Level level, const ExponentialRatio& r, float* x, int n) noexcept
{
#if ZVECTOR_X86
    if (level == kernels::Level::avx2)
        return exponentialRatioAvx2 (r, x, n);
    if (level == kernels::Level::sse2)
        return exponentialRatioSse2 (r, x, n);
#endif
    (void) level;
    exponentialRatioPortable (r, x, n);
}
} // namespace

void exponentialRatio (const ExponentialRatio& r, float* x, int n) noexcept
{
    if (x != nullptr && n > 0)
        exponentialRatioAt (kernels::machineLevel(), r, x, n);
}

void kernels::exponentialRatio (Level level, const ExponentialRatio& r, float* x, int n) noexcept
{
    exponentialRatioAt (available (level) ? level : Level::portable, r, x, n);
}
} // namespace ZVector
