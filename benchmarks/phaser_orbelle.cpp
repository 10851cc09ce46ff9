// Cost of the Orbelle phaser in stereo: one oscillator and two per-channel
// networks sharing five work buffers, as the plug-in runs them, with the
// block-wise coefficient vectors and the per-sample stage loop measured
// apart. The stage loop is a chain of divisions and exponentials; its
// recursion bound (one stage's chain, both channels in lanes) is timed in
// recursion_bounds.cpp.
//
// Every benchmark reports per_frame: time per stereo frame.

#include "pedals/phaser/OrbelleAllPassNetwork.h"
#include "pedals/phaser/OrbelleJfetVectors.h"
#include "pedals/phaser/OrbelleLFO.h"
#include "pedals/phaser/OrbelleProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Frames per block. reportPerFrame divides each iteration's time by this count.
constexpr int blockSize = 512;
// Five buffers are handed to the oscillator and processors as one pointer array. Only buffers 1 to
// 3 are written directly in this file.
constexpr int numWorkBuffers = 5;

// Owns five 64-byte aligned, zero-filled buffers of 4·n floats each and frees them on destruction.
// Copying is deleted, so no two owners ever free the same pointers.
struct AlignedWorkBuffers
{
    explicit AlignedWorkBuffers (int n)
    {
        for (float*& b : buffers)
        {
            // The size is 16·n bytes, for example 8192 for n = 512. That is a multiple of 64, as
            // aligned_alloc requires.
            b = static_cast<float*> (std::aligned_alloc (64, 4 * (std::size_t) n * sizeof (float)));
            for (int i = 0; i < 4 * n; ++i)
                b[i] = 0.0f;
        }
    }
    ~AlignedWorkBuffers()
    {
        for (float* b : buffers)
            std::free (b);
    }
    AlignedWorkBuffers (const AlignedWorkBuffers&) = delete;
    AlignedWorkBuffers& operator= (const AlignedWorkBuffers&) = delete;

    float* buffers[numWorkBuffers] {};
};

// A second of guitar-like input: a few partials with a slow swell.
std::vector<float> guitar (double sampleRate, double detune)
{
    // One second of samples, for example 48000 at 48 kHz.
    std::vector<float> s ((std::size_t) sampleRate);
    const double twoPi = 6.283185307179586;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double t = (double) i / sampleRate;
        // A detune of 1.003 gives 196.588 Hz, so the right channel drifts slowly against the left.
        const double f = 196.0 * detune;
        // The envelope swings between 0.1 and 0.4 at 0.7 Hz. The partials 1, 2 and 5 have weights
        // 1, 0.5 and 0.25, so the magnitude stays below 0.4 × 1.75 = 0.7.
        s[i] = (float) ((0.25 + 0.15 * std::sin (twoPi * 0.7 * t))
                        * (std::sin (twoPi * f * t) + 0.5 * std::sin (twoPi * 2 * f * t) + 0.25 * std::sin (twoPi * 5 * f * t)));
    }
    return s;
}

void reportPerFrame (benchmark::State& state)
{
    // kIsRate divides iterations × 512 by the elapsed time, giving frames per second. kInvert
    // turns that into time per stereo frame.
    state.counters["per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The plug-in's stereo path: oscillator, then left and right pedals.
void OrbelleStereo (benchmark::State& state)
{
    const double sampleRate = (double) state.range (0);
    AlignedWorkBuffers work (blockSize);
    float sliders[4] = { 0.55f, 0.5f, 0.7f, 0.3f }; // speed, bias, depth, ramp
    bool button = false;

    OrbelleLFO lfo;
    OrbelleProcessor left, right;
    // Oscillator and both processors receive the same buffer array, so they share it the way the
    // plug-in does.
    lfo.prepareCoreToPlay (sampleRate, blockSize, true, &button, sliders, false, work.buffers);
    left.prepareToPlay (sampleRate, blockSize, true, &button, sliders, work.buffers);
    right.prepareToPlay (sampleRate, blockSize, true, &button, sliders, work.buffers);

    const std::vector<float> inLeft = guitar (sampleRate, 1.0), inRight = guitar (sampleRate, 1.003);
    std::vector<float> l (blockSize), r (blockSize);
    std::size_t position = 0;

    for (auto _ : state)
    {
        // Restarts when the next block would run past the end. At 48 kHz, 93 blocks use 47616
        // samples, so the last 384 samples are never played.
        if (position + blockSize > inLeft.size())
            position = 0;
        std::copy (inLeft.begin() + (long) position, inLeft.begin() + (long) position + blockSize, l.begin());
        std::copy (inRight.begin() + (long) position, inRight.begin() + (long) position + blockSize, r.begin());
        position += blockSize;

        // The oscillator must fill the shared buffers before either processor reads them in the
        // same block.
        lfo.processCore (sampleRate, blockSize, true, &button, sliders, false, work.buffers);
        left.processBlock (l.data(), sampleRate, blockSize, true, &button, sliders, work.buffers);
        right.processBlock (r.data(), sampleRate, blockSize, true, &button, sliders, work.buffers);
        benchmark::DoNotOptimize (l.data());
        benchmark::DoNotOptimize (r.data());
        // Makes all pending writes count as observed, so no block's work is skipped.
        benchmark::ClobberMemory();
    }
    reportPerFrame (state);
}

// The oscillator alone, once per block.
void OrbelleOscillator (benchmark::State& state)
{
    const double sampleRate = (double) state.range (0);
    AlignedWorkBuffers work (blockSize);
    float sliders[4] = { 0.55f, 0.5f, 0.7f, 0.3f };
    bool button = false;
    OrbelleLFO lfo;
    lfo.prepareCoreToPlay (sampleRate, blockSize, true, &button, sliders, false, work.buffers);
    for (auto _ : state)
    {
        lfo.processCore (sampleRate, blockSize, true, &button, sliders, false, work.buffers);
        benchmark::ClobberMemory();
    }
    reportPerFrame (state);
}

// Both channels' block-wise Z and Y vectors.
void OrbelleCoefficientVectors (benchmark::State& state)
{
    AlignedWorkBuffers work (blockSize);
    // A fixed control sweep between -1.585 and -0.585 goes into buffer 1, where both vector
    // routines read it.
    for (int i = 0; i < blockSize; ++i)
        work.buffers[1][i] = -1.085f + 0.5f * (float) std::sin (0.01 * i);
    for (auto _ : state)
    {
        // Runs twice to count both channels' work, though both passes compute the same vectors
        // from the same control.
        for (int channel = 0; channel < 2; ++channel)
        {
            OrbelleJfetVectors::computeCurrentScale (work.buffers[1], work.buffers[2], blockSize);
            OrbelleJfetVectors::computeExponentCoefficient (work.buffers[1], work.buffers[3], blockSize);
            benchmark::ClobberMemory();
        }
    }
    reportPerFrame (state);
}

// Both channels' per-sample stage loops; range(1) 1 runs guitar, 0 silence.
// Either way about half the stage voltages come out negative.
void OrbelleStageLoop (benchmark::State& state)
{
    const double sampleRate = (double) state.range (0);
    const bool withSignal = state.range (1) != 0;
    AlignedWorkBuffers work (blockSize);
    for (int i = 0; i < blockSize; ++i)
        work.buffers[1][i] = -1.085f + 0.5f * (float) std::sin (0.01 * i);
    // The control never changes here, so the vectors are computed once and only the stage loops
    // are timed.
    OrbelleJfetVectors::computeCurrentScale (work.buffers[1], work.buffers[2], blockSize);
    OrbelleJfetVectors::computeExponentCoefficient (work.buffers[1], work.buffers[3], blockSize);

    OrbelleAllPassNetwork left, right;
    left.reset();
    right.reset();
    const std::vector<float> inLeft = guitar (sampleRate, 1.0), inRight = guitar (sampleRate, 1.003);
    std::vector<float> l (blockSize, 0.0f), r (blockSize, 0.0f);
    std::size_t position = 0;
    const double T = 1.0 / sampleRate;

    for (auto _ : state)
    {
        if (position + blockSize > inLeft.size())
            position = 0;
        if (withSignal)
        {
            std::copy (inLeft.begin() + (long) position, inLeft.begin() + (long) position + blockSize, l.begin());
            std::copy (inRight.begin() + (long) position, inRight.begin() + (long) position + blockSize, r.begin());
        }
        else
        {
            // Processing happens in place, so silence must be refilled each block.
            std::fill (l.begin(), l.end(), 0.0f);
            std::fill (r.begin(), r.end(), 0.0f);
        }
        position += blockSize;
        // Both networks read the same control, Z and Y vectors and overwrite their own block.
        left.process (l.data(), work.buffers[1], work.buffers[2], work.buffers[3], blockSize, T);
        right.process (r.data(), work.buffers[1], work.buffers[2], work.buffers[3], blockSize, T);
        benchmark::DoNotOptimize (l.data());
        benchmark::DoNotOptimize (r.data());
    }
    reportPerFrame (state);
}
} // namespace

// One run for each common sample rate.
BENCHMARK (OrbelleStereo)->Arg (44100)->Arg (48000)->Arg (96000);
BENCHMARK (OrbelleOscillator)->Arg (48000);
BENCHMARK (OrbelleCoefficientVectors);
// The arguments are the sample rate and then the signal flag: 1 for guitar, 0 for silence.
BENCHMARK (OrbelleStageLoop)->Args ({ 48000, 1 })->Args ({ 48000, 0 });
