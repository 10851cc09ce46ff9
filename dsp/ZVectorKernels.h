#pragma once

// The machine-specific kernels behind ZVector's exponential and biquad
// cascades. The public entry points pick one at run time; they are exposed
// here so that tests can check every kernel the build contains on this
// machine and benchmarks can compare them. Callers of the vector layer use
// dsp/ZVector_vDSP.h, not this header.
//
// Kernels take no guards: n >= 1 and valid buffers are the caller's duty.

namespace ZVector
{
struct BiquadSetup;
struct ExponentialRatio;
struct BiquadSetupD;

namespace kernels
{
enum class Level
{
    portable, // plain C++ (any machine)
    sse2,     // x86-64 baseline
    avx2      // x86-64 with AVX2 and FMA
};

// The best level this machine runs; fixed for the life of the process.
Level machineLevel() noexcept;
// True when this build holds kernels for the level and the machine runs them.
bool available (Level level) noexcept;

void exp (Level level, const float* a, float* d, int n) noexcept;
void exp (Level level, const double* a, double* d, int n) noexcept;
void exponentialRatio (Level level, const ExponentialRatio& ratio, float* x, int n) noexcept;

void biquad (Level level, const BiquadSetup& setup, float* delay, const float* in, float* out, int n) noexcept;
void biquadD (Level level, const BiquadSetupD& setup, double* delay, const double* in, double* out, int n) noexcept;
} // namespace kernels
} // namespace ZVector
