// Block exponential: e^x = 2^n · e^r with n = round(x / ln 2) and
// r = x − n·ln 2 in [−ln2/2, ln2/2], e^r from its Taylor polynomial (degree 8
// in float, 13 in double: truncation below 0.1 ulp) and 2^n built in the
// exponent bits. ln 2 is split in two so that n·hi is exact without FMA.
//
// e^r = 1 + r·(1 + r·q(r)): q, which only moves the last bits, is evaluated
// in Estrin's scheme (short dependency chains, so independent vectors
// overlap); the two outer steps stay in Horner form for accuracy. Without
// FMA the last step is 1 + (r + r²·q), which rounds less there.
//
// Lanes outside the range where 2^n and the result are normal numbers
// (and NaN) fall back to std::exp for their whole vector, which keeps
// overflow, underflow, infinities and NaN exactly as the library has them.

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
// The float kernels live in ZVectorExpKernels.h; the overloads here add the
// double ones and the loops.
using expkernels::inverseFactorial;
#if ZVECTOR_X86
using expkernels::expAvx2;
using expkernels::expSse2;
using expkernels::inRangeAvx2;
using expkernels::inRangeSse2;
#endif

constexpr double log2eD = 1.4426950408889634074;
constexpr double ln2HiD = 6.93145751953125e-1;       // few bits: n·ln2HiD exact
constexpr double ln2LoD = 1.42860682030941723212e-6; // ln 2 − ln2HiD
constexpr double lowD = -708.0;
constexpr double highD = 709.0;
constexpr double shiftD = 6755399441055744.0;        // 1.5·2^52

template <typename T>
void expLibrary (const T* a, T* d, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        d[i] = std::exp (a[i]);
}

// Runs a kernel that handles `width` values at a time over n values: whole
// groups in place, the tail through a padded local copy so that no lane
// reads or writes past the caller's buffers.
template <int width, typename T, typename Kernel>
inline void forEachGroup (const T* a, T* d, int n, Kernel kernel) noexcept
{
    int i = 0;
    for (; i + width <= n; i += width)
        kernel (a + i, d + i);
    if (i < n)
    {
        alignas (64) T in[width] = {};
        alignas (64) T out[width];
        std::memcpy (in, a + i, sizeof (T) * (size_t) (n - i));
        kernel (in, out);
        std::memcpy (d + i, out, sizeof (T) * (size_t) (n - i));
    }
}

#if ZVECTOR_X86
// ---- SSE2 (every x86-64) ----

void expSse2 (const float* a, float* d, int n) noexcept
{
    forEachGroup<8> (a, d, n, [] (const float* src, float* dst) {
        const __m128 x0 = _mm_loadu_ps (src), x1 = _mm_loadu_ps (src + 4);
        if (! (inRangeSse2 (x0) && inRangeSse2 (x1)))
            return expLibrary (src, dst, 8);
        const __m128 y0 = expSse2 (x0), y1 = expSse2 (x1);
        _mm_storeu_ps (dst, y0);
        _mm_storeu_ps (dst + 4, y1);
    });
}

inline __m128d expSse2 (__m128d x) noexcept
{
    const auto c = [] (int k) { return _mm_set1_pd (inverseFactorial (k)); };
    const auto pair = [&c] (__m128d r, int k) { return _mm_add_pd (_mm_mul_pd (c (k + 1), r), c (k)); };
    const __m128d t = _mm_add_pd (_mm_mul_pd (x, _mm_set1_pd (log2eD)), _mm_set1_pd (shiftD));
    const __m128d k = _mm_sub_pd (t, _mm_set1_pd (shiftD));
    __m128d r = _mm_sub_pd (x, _mm_mul_pd (k, _mm_set1_pd (ln2HiD)));
    r = _mm_sub_pd (r, _mm_mul_pd (k, _mm_set1_pd (ln2LoD)));
    const __m128d r2 = _mm_mul_pd (r, r);
    const __m128d r4 = _mm_mul_pd (r2, r2);
    // Without FMA the lowest terms of q are summed in Horner form too.
    const __m128d f0 = _mm_add_pd (_mm_mul_pd (pair (r, 6), r2), pair (r, 4));
    const __m128d f1 = _mm_add_pd (_mm_mul_pd (pair (r, 10), r2), pair (r, 8));
    const __m128d e = _mm_add_pd (_mm_mul_pd (_mm_add_pd (_mm_mul_pd (pair (r, 12), r4), f1), r4), f0);
    const __m128d q = _mm_add_pd (_mm_mul_pd (_mm_add_pd (_mm_mul_pd (e, r), c (3)), r), c (2));
    const __m128d p = _mm_add_pd (_mm_add_pd (_mm_mul_pd (r2, q), r), _mm_set1_pd (1.0));
    const __m128i bits = _mm_slli_epi64 (_mm_add_epi64 (_mm_castpd_si128 (t), _mm_set1_epi64x (1023)), 52);
    return _mm_mul_pd (p, _mm_castsi128_pd (bits));
}

inline bool inRangeSse2 (__m128d x) noexcept
{
    const __m128d ok = _mm_and_pd (_mm_cmpge_pd (x, _mm_set1_pd (lowD)), _mm_cmple_pd (x, _mm_set1_pd (highD)));
    return _mm_movemask_pd (ok) == 0x3;
}

void expSse2 (const double* a, double* d, int n) noexcept
{
    forEachGroup<4> (a, d, n, [] (const double* src, double* dst) {
        const __m128d x0 = _mm_loadu_pd (src), x1 = _mm_loadu_pd (src + 2);
        if (! (inRangeSse2 (x0) && inRangeSse2 (x1)))
            return expLibrary (src, dst, 4);
        const __m128d y0 = expSse2 (x0), y1 = expSse2 (x1);
        _mm_storeu_pd (dst, y0);
        _mm_storeu_pd (dst + 2, y1);
    });
}

// ---- AVX2 with FMA ----
// The loops are spelled out rather than passed to forEachGroup: a lambda
// cannot carry the target attribute that the intrinsics need.

ZVECTOR_AVX2 inline __m256d coefficientD (int k) noexcept
{
    return _mm256_set1_pd (inverseFactorial (k));
}

// c[k] + c[k+1]·r
ZVECTOR_AVX2 inline __m256d pairD (__m256d r, int k) noexcept
{
    return _mm256_fmadd_pd (coefficientD (k + 1), r, coefficientD (k));
}

ZVECTOR_AVX2 inline void expAvx2Group (const float* a, float* d) noexcept
{
    const __m256 x0 = _mm256_loadu_ps (a), x1 = _mm256_loadu_ps (a + 8);
    if (! (inRangeAvx2 (x0) && inRangeAvx2 (x1)))
        return expLibrary (a, d, 16);
    const __m256 y0 = expAvx2 (x0), y1 = expAvx2 (x1);
    _mm256_storeu_ps (d, y0);
    _mm256_storeu_ps (d + 8, y1);
}

ZVECTOR_AVX2 void expAvx2 (const float* a, float* d, int n) noexcept
{
    int i = 0;
    for (; i + 16 <= n; i += 16)
        expAvx2Group (a + i, d + i);
    if (i < n)
    {
        alignas (32) float in[16] = {};
        alignas (32) float out[16];
        std::memcpy (in, a + i, sizeof (float) * (size_t) (n - i));
        expAvx2Group (in, out);
        std::memcpy (d + i, out, sizeof (float) * (size_t) (n - i));
    }
}

ZVECTOR_AVX2 inline __m256d expAvx2 (__m256d x) noexcept
{
    const auto pair = pairD;
    const __m256d t = _mm256_fmadd_pd (x, _mm256_set1_pd (log2eD), _mm256_set1_pd (shiftD));
    const __m256d k = _mm256_sub_pd (t, _mm256_set1_pd (shiftD));
    __m256d r = _mm256_fnmadd_pd (k, _mm256_set1_pd (ln2HiD), x);
    r = _mm256_fnmadd_pd (k, _mm256_set1_pd (ln2LoD), r);
    const __m256d r2 = _mm256_mul_pd (r, r);
    const __m256d r4 = _mm256_mul_pd (r2, r2);
    const __m256d r8 = _mm256_mul_pd (r4, r4);
    const __m256d f0 = _mm256_fmadd_pd (pair (r, 4), r2, pair (r, 2));
    const __m256d f1 = _mm256_fmadd_pd (pair (r, 8), r2, pair (r, 6));
    const __m256d f2 = _mm256_fmadd_pd (pair (r, 12), r2, pair (r, 10));
    __m256d p = _mm256_fmadd_pd (f2, r8, _mm256_fmadd_pd (f1, r4, f0));
    p = _mm256_fmadd_pd (p, r, _mm256_set1_pd (1.0));
    p = _mm256_fmadd_pd (p, r, _mm256_set1_pd (1.0));
    const __m256i bits = _mm256_slli_epi64 (_mm256_add_epi64 (_mm256_castpd_si256 (t), _mm256_set1_epi64x (1023)), 52);
    return _mm256_mul_pd (p, _mm256_castsi256_pd (bits));
}

ZVECTOR_AVX2 inline bool inRangeAvx2 (__m256d x) noexcept
{
    const __m256d ok = _mm256_and_pd (_mm256_cmp_pd (x, _mm256_set1_pd (lowD), _CMP_GE_OQ),
                                      _mm256_cmp_pd (x, _mm256_set1_pd (highD), _CMP_LE_OQ));
    return _mm256_movemask_pd (ok) == 0xF;
}

ZVECTOR_AVX2 inline void expAvx2Group (const double* a, double* d) noexcept
{
    const __m256d x0 = _mm256_loadu_pd (a), x1 = _mm256_loadu_pd (a + 4);
    if (! (inRangeAvx2 (x0) && inRangeAvx2 (x1)))
        return expLibrary (a, d, 8);
    const __m256d y0 = expAvx2 (x0), y1 = expAvx2 (x1);
    _mm256_storeu_pd (d, y0);
    _mm256_storeu_pd (d + 4, y1);
}

ZVECTOR_AVX2 void expAvx2 (const double* a, double* d, int n) noexcept
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        expAvx2Group (a + i, d + i);
    if (i < n)
    {
        alignas (32) double in[8] = {};
        alignas (32) double out[8];
        std::memcpy (in, a + i, sizeof (double) * (size_t) (n - i));
        expAvx2Group (in, out);
        std::memcpy (d + i, out, sizeof (double) * (size_t) (n - i));
    }
}
#endif

template <typename T>
void expAt (kernels::Level level, const T* a, T* d, int n) noexcept
{
#if ZVECTOR_X86
    if (level == kernels::Level::avx2)
        return expAvx2 (a, d, n);
    if (level == kernels::Level::sse2)
        return expSse2 (a, d, n);
#endif
    (void) level;
    expLibrary (a, d, n);
}
} // namespace

void kernels::exp (Level level, const float* a, float* d, int n) noexcept
{
    expAt (available (level) ? level : Level::portable, a, d, n);
}

void kernels::exp (Level level, const double* a, double* d, int n) noexcept
{
    expAt (available (level) ? level : Level::portable, a, d, n);
}

void exp (const float* a, float* d, int n) noexcept
{
    if (a != nullptr && d != nullptr && n > 0)
        expAt (kernels::machineLevel(), a, d, n);
}

void exp (const double* a, double* d, int n) noexcept
{
    if (a != nullptr && d != nullptr && n > 0)
        expAt (kernels::machineLevel(), a, d, n);
}
} // namespace ZVector
