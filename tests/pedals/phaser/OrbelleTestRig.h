#pragma once

// Stand-ins for what the plug-in processor hands the phaser: five 64-byte
// aligned work buffers of 4 x block size floats and the four knob values.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/StickyWorst.h"

namespace orbelle_test
{
constexpr int numWorkBuffers = 5;

class WorkBuffers
{
public:
    explicit WorkBuffers (int blockSize)
    {
        for (int b = 0; b < numWorkBuffers; ++b)
        {
            storage[b] = static_cast<float*> (std::aligned_alloc (64, bytesFor (blockSize)));
            pointers[b] = storage[b];
            for (int i = 0; i < 4 * blockSize; ++i)
                storage[b][i] = 0.0f;
        }
    }
    ~WorkBuffers()
    {
        for (float* b : storage)
            std::free (b);
    }
    WorkBuffers (const WorkBuffers&) = delete;
    WorkBuffers& operator= (const WorkBuffers&) = delete;

    float** data() { return pointers; }
    float* operator[] (int index) { return storage[index]; }
    // Hands a null pointer for this buffer, as after a failed allocation.
    void drop (int index) { pointers[index] = nullptr; }

private:
    static std::size_t bytesFor (int blockSize)
    {
        const std::size_t bytes = 4 * (std::size_t) blockSize * sizeof (float);
        return (bytes + 63) / 64 * 64;
    }

    float* storage[numWorkBuffers] {};
    float* pointers[numWorkBuffers] {};
};

struct Knobs
{
    float speed = 0.5f;
    float bias = 0.5f;
    float depth = 0.5f;
    float ramp = 0.0f;

    float* data() { return &speed; }
};
static_assert (sizeof (Knobs) == 4 * sizeof (float), "Knobs is handed over as the pedal's float[4]");

// Rate in Hz that the speed knob position p runs at: the exponential speed
// curve, 0.0443 Hz at 0 to 15.554 Hz at 1.
inline double rateAtSpeed (double p)
{
    return 0.0443475923 * std::exp (std::pow (p, 0.8675) * 5.860031692);
}

inline std::vector<float> sine (double frequency, double sampleRate, float amplitude, int numSamples)
{
    std::vector<float> s ((std::size_t) numSamples);
    const double twoPi = 6.283185307179586;
    for (int i = 0; i < numSamples; ++i)
        s[(std::size_t) i] = amplitude * (float) std::sin (twoPi * frequency * i / sampleRate);
    return s;
}

// Amplitude of the component at frequency in x (the lock-in estimate).
inline double amplitudeAt (const float* x, int numSamples, double frequency, double sampleRate)
{
    const double twoPi = 6.283185307179586;
    double re = 0.0, im = 0.0;
    for (int i = 0; i < numSamples; ++i)
    {
        re += x[i] * std::cos (twoPi * frequency * i / sampleRate);
        im += x[i] * std::sin (twoPi * frequency * i / sampleRate);
    }
    return 2.0 * std::sqrt (re * re + im * im) / numSamples;
}

} // namespace orbelle_test
