#pragma once

// The single-precision exponential of the vector layer, one vector at a time:
// shared by ZVector::exp and the steps that fuse an exponential with the
// arithmetic around it, so that both give the same bits. See ZVectorExp.cpp
// for the method. A vector with a lane outside [lowF, highF] (or NaN) must be
// computed by std::exp instead, as a whole group of the caller's width.

#include "dsp/ZVectorSimd.h"

namespace ZVector::expkernels
{
constexpr float log2eF = 1.44269504088896341f;
constexpr float ln2HiF = 0.693359375f;       // 355/512: n·ln2HiF is exact
constexpr float ln2LoF = -2.12194440e-4f;    // ln 2 − ln2HiF
constexpr float lowF = -87.3f;               // e^x still a normal float
constexpr float highF = 88.3f;               // n <= 127
constexpr float shiftF = 12582912.0f;        // 1.5·2^23: rounds to integer

// c[k] = 1/k!
constexpr double inverseFactorial (int k)
{
    double f = 1.0;
    for (int i = 2; i <= k; ++i)
        f *= i;
    return 1.0 / f;
}

#if ZVECTOR_X86
inline __m128 expSse2 (__m128 x) noexcept
{
    const auto c = [] (int k) { return _mm_set1_ps ((float) inverseFactorial (k)); };
    const __m128 t = _mm_add_ps (_mm_mul_ps (x, _mm_set1_ps (log2eF)), _mm_set1_ps (shiftF));
    const __m128 k = _mm_sub_ps (t, _mm_set1_ps (shiftF));
    __m128 r = _mm_sub_ps (x, _mm_mul_ps (k, _mm_set1_ps (ln2HiF)));
    r = _mm_sub_ps (r, _mm_mul_ps (k, _mm_set1_ps (ln2LoF)));
    const __m128 r2 = _mm_mul_ps (r, r);
    // Without FMA the lowest terms of q are summed in Horner form too.
    const __m128 e0 = _mm_add_ps (_mm_mul_ps (c (5), r), c (4));
    const __m128 e1 = _mm_add_ps (_mm_mul_ps (c (7), r), c (6));
    const __m128 e = _mm_add_ps (_mm_mul_ps (_mm_add_ps (_mm_mul_ps (c (8), r2), e1), r2), e0);
    const __m128 q = _mm_add_ps (_mm_mul_ps (_mm_add_ps (_mm_mul_ps (e, r), c (3)), r), c (2));
    const __m128 p = _mm_add_ps (_mm_add_ps (_mm_mul_ps (r2, q), r), _mm_set1_ps (1.0f));
    const __m128i bits = _mm_slli_epi32 (_mm_add_epi32 (_mm_castps_si128 (t), _mm_set1_epi32 (127)), 23);
    return _mm_mul_ps (p, _mm_castsi128_ps (bits));
}

inline bool inRangeSse2 (__m128 x) noexcept
{
    const __m128 ok = _mm_and_ps (_mm_cmpge_ps (x, _mm_set1_ps (lowF)), _mm_cmple_ps (x, _mm_set1_ps (highF)));
    return _mm_movemask_ps (ok) == 0xF;
}

ZVECTOR_AVX2 inline __m256 coefficientF (int k) noexcept
{
    return _mm256_set1_ps ((float) inverseFactorial (k));
}

ZVECTOR_AVX2 inline __m256 expAvx2 (__m256 x) noexcept
{
    const auto c = coefficientF;
    const __m256 t = _mm256_fmadd_ps (x, _mm256_set1_ps (log2eF), _mm256_set1_ps (shiftF));
    const __m256 k = _mm256_sub_ps (t, _mm256_set1_ps (shiftF));
    __m256 r = _mm256_fnmadd_ps (k, _mm256_set1_ps (ln2HiF), x);
    r = _mm256_fnmadd_ps (k, _mm256_set1_ps (ln2LoF), r);
    const __m256 r2 = _mm256_mul_ps (r, r);
    const __m256 r4 = _mm256_mul_ps (r2, r2);
    const __m256 e0 = _mm256_fmadd_ps (c (3), r, c (2));
    const __m256 e1 = _mm256_fmadd_ps (c (5), r, c (4));
    const __m256 e2 = _mm256_fmadd_ps (c (7), r, c (6));
    const __m256 f0 = _mm256_fmadd_ps (e1, r2, e0);
    const __m256 f1 = _mm256_fmadd_ps (c (8), r2, e2);
    __m256 p = _mm256_fmadd_ps (f1, r4, f0);
    // With FMA, two fused Horner steps round less than splitting off the 1.
    p = _mm256_fmadd_ps (p, r, _mm256_set1_ps (1.0f));
    p = _mm256_fmadd_ps (p, r, _mm256_set1_ps (1.0f));
    const __m256i bits = _mm256_slli_epi32 (_mm256_add_epi32 (_mm256_castps_si256 (t), _mm256_set1_epi32 (127)), 23);
    return _mm256_mul_ps (p, _mm256_castsi256_ps (bits));
}

ZVECTOR_AVX2 inline bool inRangeAvx2 (__m256 x) noexcept
{
    const __m256 ok = _mm256_and_ps (_mm256_cmp_ps (x, _mm256_set1_ps (lowF), _CMP_GE_OQ),
                                     _mm256_cmp_ps (x, _mm256_set1_ps (highF), _CMP_LE_OQ));
    return _mm256_movemask_ps (ok) == 0xFF;
}

#endif
} // namespace ZVector::expkernels
