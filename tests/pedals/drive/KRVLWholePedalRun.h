#pragma once

// A pedal and its model run side by side over a case: the same input, the
// same blocks, the same knob moves, prepares and rate changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "core/PedalProcessor.h"
#include "pedals/drive/DriveTestSupport.h"
#include "pedals/drive/KRVLReferenceChain.h"

namespace krvlref
{
// Largest difference allowed between a pedal and the model, as a share of the
// model's peak output. Rounding alone stays below 1e-5 of the peak (most of it
// from the cabinet's low corner at high rates, whose state the pedal rests in
// float between blocks); a stage constant off in its third digit, a missing bias, a
// filter designed from the wrong knob or two steps swapped give 1e-4 or more.
constexpr double tolerance = 5e-5;

enum class Control
{
    gain,
    bass,
    middle,
    treble,
    level,
    cabinet, // 0 off, otherwise on
    rate,    // the host changes the rate without preparing again
    prepare  // prepared again with the knobs as they stand
};

// Applied just before the block it names.
struct Event
{
    int block;
    Control control;
    float value;
};

struct Signal
{
    enum Kind { noise, sine } kind;
    double frequency; // sine only
    float amplitude;
};

struct Case
{
    std::string name;
    double rate;
    int blockSize;
    std::array<float, 5> knobs; // Gain, Bass, Middle, Treble, Level
    bool cabinet;
    Signal signal;
    int blocks;
    std::vector<Event> events {};
    std::vector<int> lengths {}; // block lengths, repeated; none: all blockSize
};

struct Comparison
{
    double maxError = 0;
    double peak = 0;
    double rmsError = 0;
    double rms = 0;
};

inline std::vector<float> inputFor (const Case& c, int total)
{
    std::vector<float> in ((std::size_t) total);
    std::mt19937 generator (12345);
    std::uniform_real_distribution<float> uniform (-c.signal.amplitude, c.signal.amplitude);
    for (int i = 0; i < total; ++i)
        in[(std::size_t) i] = c.signal.kind == Signal::noise
                                  ? uniform (generator)
                                  : (float) (c.signal.amplitude * std::sin (2.0 * drivetest::pi * c.signal.frequency * i / c.rate));
    return in;
}

// Runs the pedal through its interface as the plug-in processor does (fresh
// copies of the knobs for every call, work buffers of the processor's sizes
// with undefined contents) and the reference beside it on the same blocks.
inline Comparison compare (PedalProcessor& pedal, Chain& reference, const Case& c)
{
    int total = 0;
    std::vector<int> lengths;
    for (int b = 0; b < c.blocks; ++b)
    {
        lengths.push_back (c.lengths.empty() ? c.blockSize : c.lengths[(std::size_t) b % c.lengths.size()]);
        total += lengths.back();
    }
    const auto in = inputFor (c, total);

    drivetest::WorkBuffers buffers (c.blockSize);
    for (auto& b : buffers.storage)
        std::fill (b.begin(), b.end(), std::nanf (""));

    std::array<float, 5> knobs = c.knobs;
    bool cabinet = c.cabinet;
    double rate = c.rate;

    auto prepareBoth = [&]
    {
        bool button = cabinet;
        float sliders[5];
        std::copy (knobs.begin(), knobs.end(), sliders);
        pedal.prepareToPlay (rate, c.blockSize, true, &button, sliders, buffers.get());
        reference.prepare (rate, c.blockSize, cabinet, knobs.data());
    };
    prepareBoth();

    Comparison result;
    int offset = 0;
    for (int b = 0; b < c.blocks; ++b)
    {
        for (const Event& e : c.events)
        {
            if (e.block != b)
                continue;
            if (e.control == Control::cabinet)
                cabinet = e.value != 0.0f;
            else if (e.control == Control::rate)
                rate = e.value;
            else if (e.control == Control::prepare)
                prepareBoth();
            else
                knobs[(std::size_t) e.control] = e.value;
        }

        const int n = lengths[(std::size_t) b];
        std::vector<float> actual (in.begin() + offset, in.begin() + offset + n);
        std::vector<float> expected = actual;
        bool button = cabinet;
        float sliders[5];
        std::copy (knobs.begin(), knobs.end(), sliders);
        pedal.processBlock (actual.data(), rate, n, true, &button, sliders, buffers.get());
        reference.process (expected.data(), rate, n, cabinet, knobs.data());

        for (int i = 0; i < n; ++i)
        {
            const double e = expected[(std::size_t) i], d = (double) actual[(std::size_t) i] - e;
            raiseWorst (result.maxError, std::abs (d));
            raiseWorst (result.peak, std::abs (e));
            result.rmsError += d * d;
            result.rms += e * e;
        }
        offset += n;
    }
    result.rmsError = std::sqrt (result.rmsError / total);
    result.rms = std::sqrt (result.rms / total);
    return result;
}
// Cases that exercise the frame both pedals share, the same for each: knobs
// at rest, a loud sine into the cabinet, knob moves placed so that some land
// inside a running fade of the same pair (taken up after it) and some start
// the other pair's fade meanwhile, and uneven blocks at factor 6.
inline std::vector<Case> sharedFrameCases()
{
    return {
        { "48 kHz noise, knobs at rest", 48000.0, 512, { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f }, false,
          { Signal::noise, 0, 0.3f }, 24 },
        { "44.1 kHz loud sine, full gain, cabinet", 44100.0, 256, { 1.0f, 0.3f, 0.7f, 0.6f, 0.8f }, true,
          { Signal::sine, 220.0, 0.8f }, 60 },
        { "48 kHz noise, gain and tone moves during fades", 48000.0, 512, { 0.2f, 0.8f, 0.4f, 0.1f, 0.6f }, false,
          { Signal::noise, 0, 0.5f }, 60,
          { { 2, Control::gain, 0.9f }, { 5, Control::treble, 0.95f }, { 8, Control::gain, 0.4f },
            { 9, Control::bass, 0.05f }, { 20, Control::middle, 0.9f }, { 24, Control::level, 0.2f },
            { 25, Control::level, 1.0f }, { 40, Control::treble, 0.3f } } },
        { "96 kHz noise (factor 6), uneven blocks, cabinet switched", 96000.0, 480, { 0.7f, 0.2f, 0.6f, 0.5f, 0.5f },
          false, { Signal::noise, 0, 0.4f }, 120,
          { { 3, Control::bass, 0.9f }, { 10, Control::cabinet, 1 }, { 12, Control::treble, 0.0f },
            { 14, Control::gain, 0.1f }, { 60, Control::cabinet, 0 }, { 70, Control::middle, 0.05f } },
          { 480, 100, 1, 333, 64, 479 } },
    };
}

// Every case on a fresh pedal and a fresh reference, within the tolerance.
template <typename Pedal, typename Reference>
void expectFollowsReference (const std::vector<Case>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Pedal pedal;
        Reference reference;
        const auto r = compare (pedal, reference, c);
        EXPECT_GT (r.peak, 0.001);
        EXPECT_TRUE (std::isfinite (r.peak)) << "peak " << r.peak; // an infinite one would let any error through
        EXPECT_LE (r.maxError, tolerance * r.peak) << "largest error " << r.maxError << ", peak " << r.peak;
    }
}
} // namespace krvlref
