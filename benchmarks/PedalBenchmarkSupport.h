#pragma once

// What the drive-family pedal benchmarks share: the plug-in's scratch memory,
// a guitar-like signal, the denormal mode the plug-in runs in, a stereo run
// of a whole pedal (one instance per channel, as the plug-in has them), the
// filters every pedal of the family runs around its own core, and the loop
// that times one stage of a pedal on both channels. Figures are given per
// stereo frame.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#if defined(__SSE__)
#include <pmmintrin.h>
#include <xmmintrin.h>
#endif

#include "dsp/ZIIRFilter.h"
#include "pedals/drive/CabSimProcessor.h"
#include "pedals/drive/Oversampling.h"
#include "pedals/drive/SkarnelProcessorFilters.h"

namespace pedalbench
{
constexpr int blockSize = 512;
constexpr int signalBlocks = 64;

struct AlignedScratch
{
    explicit AlignedScratch (int count)
        : data (static_cast<float*> (std::aligned_alloc (64, ((sizeof (float) * (std::size_t) count + 63) / 64) * 64)))
    {
        std::memset (data, 0, sizeof (float) * (std::size_t) count);
    }
    ~AlignedScratch() { std::free (data); }
    AlignedScratch (const AlignedScratch&) = delete;
    AlignedScratch& operator= (const AlignedScratch&) = delete;
    float* data;
};

// The plug-in's scratch memory: buffer 0 4·n floats, buffers 1..3 48·n.
struct SharedWorkBuffers
{
    AlignedScratch b0 { 4 * blockSize }, b1 { 48 * blockSize }, b2 { 48 * blockSize }, b3 { 48 * blockSize };
    float* pointers[4] { b0.data, b1.data, b2.data, b3.data };
};

// A guitar-like test signal: a decaying chord plus a little noise.
inline std::vector<float> guitarSignal (int length, double rate, unsigned seed)
{
    std::mt19937 generator (seed);
    std::normal_distribution<float> hiss (0.0f, 0.002f);
    std::vector<float> v ((std::size_t) length);
    for (int i = 0; i < length; ++i)
    {
        const double t = (double) i / rate;
        const double envelope = 0.4 * std::exp (-2.0 * std::fmod (t, 1.0));
        v[(std::size_t) i] = (float) (envelope * (std::sin (2 * M_PI * 82.4 * t) + 0.6 * std::sin (2 * M_PI * 123.5 * t)
                                                  + 0.4 * std::sin (2 * M_PI * 164.8 * t)))
                             + hiss (generator);
    }
    return v;
}

// Flush-to-zero and denormals-are-zero, as the plug-in sets them per block.
struct DenormalsOff
{
#if defined(__SSE__)
    DenormalsOff() : saved (_mm_getcsr()) { _mm_setcsr (saved | 0x8040); }
    ~DenormalsOff() { _mm_setcsr (saved); }
    unsigned saved;
#endif
};

inline void stereoFrameCounter (benchmark::State& state)
{
    state.counters["per_stereo_frame"] =
        benchmark::Counter ((double) blockSize, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The two channels' input: a block of each channel's signal per call of
// load, cycling through signalBlocks blocks, in aligned memory.
struct StereoSource
{
    explicit StereoSource (double rate)
        : left (guitarSignal (signalBlocks * blockSize, rate, 1)), right (guitarSignal (signalBlocks * blockSize, rate, 2))
    {
    }

    void load (long block)
    {
        const auto offset = (std::size_t) ((block % signalBlocks) * blockSize);
        std::memcpy (l.data, left.data() + offset, sizeof (float) * blockSize);
        std::memcpy (r.data, right.data() + offset, sizeof (float) * blockSize);
    }

    std::vector<float> left, right;
    AlignedScratch l { blockSize }, r { blockSize };
};

// A whole pedal per channel. Arguments: the rate, and whether the knobs
// rest or keep moving (both pairs always fading, the level ramping).
template <class Pedal>
void runStereoPedal (benchmark::State& state)
{
    const double rate = (double) state.range (0);
    const bool knobsMoving = state.range (1) != 0;
    DenormalsOff denormalsOff;

    SharedWorkBuffers buffers;
    Pedal left, right;
    float sliders[5] = { 0.6f, 0.5f, 0.5f, 0.5f, 0.7f };
    bool cabSim = true;
    left.prepareToPlay (rate, blockSize, true, &cabSim, sliders, buffers.pointers);
    right.prepareToPlay (rate, blockSize, true, &cabSim, sliders, buffers.pointers);
    StereoSource source (rate);

    long block = 0;
    for (auto _ : state)
    {
        source.load (block);
        if (knobsMoving)
        {
            const float phase = (float) (block % 200) / 200.0f;
            sliders[0] = 0.2f + 0.6f * phase;
            sliders[1] = 0.8f - 0.6f * phase;
            sliders[2] = 0.3f + 0.4f * phase;
            sliders[3] = 0.7f - 0.4f * phase;
            sliders[4] = 0.5f + 0.3f * phase;
        }
        left.processBlock (source.l.data, rate, blockSize, true, &cabSim, sliders, buffers.pointers);
        right.processBlock (source.r.data, rate, blockSize, true, &cabSim, sliders, buffers.pointers);
        benchmark::DoNotOptimize (source.l.data[0]);
        benchmark::DoNotOptimize (source.r.data[0]);
        ++block;
    }
    stereoFrameCounter (state);
}

// The rates and knob states every pedal's stereo figure is taken at.
inline void stereoPedalArguments (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "rate", "moving" })->ArgsProduct ({ { 44100, 48000, 96000 }, { 0, 1 } });
}

template <std::size_t Size>
void makeFilter (std::unique_ptr<ZIIRFilter>& f, int size, bool cascade, const std::array<double, Size>& design)
{
    ZIIRFilter::createFilter (f, size, cascade);
    f->setCoeffIIRFilter (design.data());
}

// The family's filters around a pedal's own, designed as a prepared pedal
// has them (knobs at 0.5), one set per channel.
struct FrameFilters
{
    explicit FrameFilters (double rate) : factor (overSamplingFactorFor (rate, true))
    {
        const double oversampledRate = factor * rate;
        makeFilter (up, 4, true, SkarnelFilters::oversamplingLowPass (oversampledRate, factor));
        makeFilter (down, 4, true, SkarnelFilters::oversamplingLowPass (oversampledRate, 1));
        makeFilter (eq, 3, false, SkarnelFilters::equaliser (rate, 0.5f, 0.5f, 0.5f));
        makeFilter (output, 1, false, SkarnelFilters::outputShelf (rate));
        cab.prepare (rate);
    }

    // stuffing, the up- and down-sampling low-passes, decimation, as the
    // pedals run them
    void runOversampling (float* x, float* w1)
    {
        int upPhase = 0, downPhase = 0;
        upsample (*up, x, blockSize, factor, upPhase, w1);
        downsample (*down, w1, blockSize * factor, factor, downPhase, x);
    }

    // equaliser, level, output shelf and cabinet
    void runEqualiserAndCabinet (float* x)
    {
        eq->applyIIRFilter (x, blockSize);
        for (int i = 0; i < blockSize; ++i)
            x[i] *= 0.3f;
        output->applyIIRFilter (x, blockSize);
        cab.process (x, blockSize);
    }

    int factor;
    std::unique_ptr<ZIIRFilter> up, down, eq, output;
    CabSimProcessor cab;
};

// Times one stage on both channels, each with its own ChannelFilters (a
// FrameFilters with the pedal's own filters added). run (filters, x, w1, w2,
// w3) does the stage on the channel's block x with the shared work buffers;
// a stage that lives wholly at the oversampled rate starts each run from a
// realistic oversampled block in w1.
template <class ChannelFilters, class RunStage>
void runStageOnBothChannels (benchmark::State& state, bool startsOversampled, RunStage run)
{
    const double rate = (double) state.range (0);
    DenormalsOff denormalsOff;

    SharedWorkBuffers buffers;
    ChannelFilters left (rate), right (rate);
    StereoSource source (rate);
    const auto oversampled = guitarSignal (blockSize * left.factor, rate * left.factor, 3);

    long block = 0;
    for (auto _ : state)
    {
        source.load (block);
        for (auto* channel : { &left, &right })
        {
            if (startsOversampled)
                std::memcpy (buffers.b1.data, oversampled.data(), sizeof (float) * oversampled.size());
            run (*channel, channel == &left ? source.l.data : source.r.data, buffers.b1.data, buffers.b2.data,
                 buffers.b3.data);
        }
        benchmark::DoNotOptimize (source.l.data[0]);
        benchmark::DoNotOptimize (buffers.b1.data[0]);
        ++block;
    }
    stereoFrameCounter (state);
}
} // namespace pedalbench
