#pragma once

#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

#include "pedals/drive/SkarnelProcessor.h"
#include "tests/StickyWorst.h"

namespace drivetest
{
constexpr double pi = 3.14159265358979323846;

// Frequency response of b0..bN / a0..aN at f for a filter running at rate.
inline std::complex<long double> response (const double* coeffs, int order, double f, double rate)
{
    const long double w = -2.0L * (long double) pi * (long double) f / (long double) rate;
    const std::complex<long double> zInv (std::cos (w), std::sin (w));
    std::complex<long double> num = 0, den = 0;
    for (int k = order; k >= 0; --k)
    {
        num = num * zInv + (long double) coeffs[k];
        den = den * zInv + (long double) coeffs[order + 1 + k];
    }
    return num / den;
}

template <std::size_t Size>
std::complex<long double> response (const std::array<double, Size>& coeffs, double f, double rate)
{
    return response (coeffs.data(), (int) Size / 2 - 1, f, rate);
}

// Product of the responses of consecutive biquad sections (6 values each).
template <std::size_t Size>
std::complex<long double> cascadeResponse (const std::array<double, Size>& coeffs, double f, double rate)
{
    std::complex<long double> h = 1;
    for (std::size_t s = 0; s < Size / 6; ++s)
        h *= response (coeffs.data() + 6 * s, 2, f, rate);
    return h;
}

inline double dB (std::complex<long double> h)
{
    return 20.0 * std::log10 ((double) std::abs (h));
}

// The processor's scratch memory for a block size, as the plug-in sizes it.
struct WorkBuffers
{
    explicit WorkBuffers (int blockSize)
        : storage { std::vector<float> ((std::size_t) (4 * blockSize)), std::vector<float> ((std::size_t) (48 * blockSize)),
                    std::vector<float> ((std::size_t) (48 * blockSize)), std::vector<float> ((std::size_t) (48 * blockSize)) }
    {
        for (int i = 0; i < 4; ++i)
            pointers[i] = storage[i].data();
    }

    WorkBuffers (const WorkBuffers&) = delete;
    WorkBuffers& operator= (const WorkBuffers&) = delete;

    float** get() { return pointers; }

    std::vector<float> storage[4];
    float* pointers[4];
};

// The drive pedal with its fade bookkeeping in view and its blocks counted.
struct SkarnelProbe : SkarnelProcessor
{
    using SkarnelProcessor::bassValue;
    using SkarnelProcessor::cabSim;
    using SkarnelProcessor::eqActive;
    using SkarnelProcessor::eqFadePos;
    using SkarnelProcessor::eqFading;
    using SkarnelProcessor::gainActive;
    using SkarnelProcessor::gainFadePos;
    using SkarnelProcessor::gainFading;
    using SkarnelProcessor::gainValue;
    using SkarnelProcessor::levelValue;
    using SkarnelProcessor::overSamplingFactor;
    using SkarnelProcessor::pendingBass;
    using SkarnelProcessor::pendingGain;
    using SkarnelProcessor::crossFadeLength;

    void processBlock (float* x, double sampleRate, int n, bool highQuality, bool* buttons, float* sliders,
                       float** workBuffers) override
    {
        ++blocksProcessed;
        SkarnelProcessor::processBlock (x, sampleRate, n, highQuality, buttons, sliders, workBuffers);
    }

    int blocksProcessed = 0;
};

// Knob positions and switch as the processor hands them over.
struct Controls
{
    float sliders[5] { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
    bool cabSim = false;
};
} // namespace drivetest
