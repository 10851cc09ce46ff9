#pragma once

// The small vector layer every pedal runs on: element-wise steps over float
// (and a few double) buffers, plus biquad cascades in single and double
// precision. Each step does nothing when a buffer it reads or writes is null
// or when n is not positive, so callers need no guards of their own.
// In-place use (destination equal to a source) is allowed everywhere.

namespace ZVector
{
// d[i] = 0
void clear (float* d, int n) noexcept;
// d[i] = value
void fill (float value, float* d, int n) noexcept;
// d[i] = start + (float) i * step, in single precision
void ramp (float start, float step, float* d, int n) noexcept;
// d[i] = a[i] + s
void addScalar (const float* a, float s, float* d, int n) noexcept;
// d[i] = a[i] * s
void multiplyScalar (const float* a, float s, float* d, int n) noexcept;
// d[i] = a[i] * b[i]
void multiply (const float* a, const float* b, float* d, int n) noexcept;
// d[i] = numerator[i] / denominator[i]
void divide (const float* numerator, const float* denominator, float* d, int n) noexcept;
// d[i] = -a[i]
void negate (const float* a, float* d, int n) noexcept;
// d[i] = a[i] * b[i] + c[i]
void multiplyAdd (const float* a, const float* b, const float* c, float* d, int n) noexcept;
// d[i] = min (max (a[i], low), high)
void clip (const float* a, float low, float high, float* d, int n) noexcept;
// largest |a[i]|; 0 when a is null or n < 1. NaN samples are ignored.
float maxMagnitude (const float* a, int n) noexcept;
// arithmetic mean of a[0..n); 0 when a is null or n < 1
double mean (const double* a, int n) noexcept;
// d[i] = a[i]
void copy (const float* a, float* d, int n) noexcept;
// d[i] = e^a[i], vectorised, within 1 ulp of the exact value over [-87, 88];
// outside it (and for NaN) exactly std::exp
void exp (const float* a, float* d, int n) noexcept;
// same for doubles (used by the phaser's coefficient vectors)
void exp (const double* a, double* d, int n) noexcept;

// The ratio of exponentials of the drive pedals' gain stages, in place and in
// one pass: with u = x[i] + offset (no addition when offset is 0) and
// clip(v) = min (max (v, -limit), limit),
//     x[i] = (e^clip(g1·u) · a + b) / (e^clip(g2·u) + d) + c,
// every operation rounded to single precision in that order and each e^ that
// of exp above: the same bits as the separate steps on scratch buffers.
struct ExponentialRatio
{
    float offset;
    float g1, a, b;
    float g2, d;
    float c;
    float limit;
};
void exponentialRatio (const ExponentialRatio& ratio, float* x, int n) noexcept;

// Biquad cascades. A setup holds S sections of 5 normalised coefficients
// each (b0, b1, b2, a1, a2; a0 taken as 1), copied at creation. The caller
// owns a delay array of 2*S+2 values that carries the cascade's state from
// call to call and stays valid when the setup is rebuilt with new
// coefficients.
struct BiquadSetup;
struct BiquadSetupD;

// Returns null when sections < 1 or allocation fails.
BiquadSetup* biquadCreateSetup (const double* coefficients, int sections);
void biquadDestroySetup (BiquadSetup* setup) noexcept;
// Runs n samples from in to out through every section; in may equal out.
// Computed in double precision; between calls the state rests in the float
// delay array, rounded to float.
void biquad (const BiquadSetup* setup, float* delay, const float* in, float* out, int n) noexcept;

BiquadSetupD* biquadCreateSetupD (const double* coefficients, int sections);
void biquadDestroySetupD (BiquadSetupD* setup) noexcept;
void biquadD (const BiquadSetupD* setup, double* delay, const double* in, double* out, int n) noexcept;

// Replaces a setup's coefficients in place (5 per section, as at creation,
// same number of sections). Allocates nothing, so a cascade can be
// redesigned on the audio thread. Does nothing when either pointer is null.
void biquadSetCoefficients (BiquadSetup* setup, const double* coefficients) noexcept;
void biquadSetCoefficientsD (BiquadSetupD* setup, const double* coefficients) noexcept;
// The cascade around a change of rate by a whole factor, for n groups of
// factor samples; the delay array carries the state as for biquad.
// Upsample: as biquad over the zero-stuffed signal (x[i] at i·factor, zeros
// elsewhere), all n·factor outputs to out. Downsample: as biquad over
// in[0..n·factor) keeping x[i] = the output at i·factor; in may be
// overwritten. The same filter to rounding as stuffing or decimating around
// biquad; much less work with AVX2 (see ZVectorResample.cpp). Nothing happens
// for a null pointer, n < 1 or factor < 1.
void biquadUpsample (BiquadSetup* setup, float* delay, const float* x, int n, int factor, float* out) noexcept;
void biquadDownsample (BiquadSetup* setup, float* delay, float* in, int n, int factor, float* x) noexcept;

// Number of sections of a setup; 0 when it is null.
int biquadSections (const BiquadSetup* setup) noexcept;
int biquadSectionsD (const BiquadSetupD* setup) noexcept;
} // namespace ZVector
