#pragma once

// A pedal of the drive family (Skarnel, Vorthal) prepared at a rate nothing
// can be designed for (a host that prepares before it knows its rate), then
// handed blocks at a usable rate without a new prepare. One table of cases,
// run by each pedal's own test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "pedals/drive/DriveTestSupport.h"

namespace drivetest
{
struct RateRecoveryCase
{
    const char* name;
    double unusableRate;
    double rate;          // of the first blocks
    double laterRate;     // of the second half of the blocks
    Controls atPrepare;   // what the unusable prepare was given
    Controls atBlocks;    // what every block gets
};

inline std::vector<RateRecoveryCase> rateRecoveryCases()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Controls middle {};
    const Controls voiced { { 0.9f, 0.2f, 0.7f, 0.35f, 0.8f }, true };
    const Controls other { { 0.1f, 0.8f, 0.1f, 0.9f, 0.2f }, false };
    return {
        { "0 Hz, then 48 kHz", 0.0, 48000.0, 48000.0, middle, middle },
        { "0 Hz, then 96 kHz", 0.0, 96000.0, 96000.0, middle, middle },
        { "NaN, then 48 kHz", nan, 48000.0, 48000.0, voiced, voiced },
        { "NaN, then 96 kHz", nan, 96000.0, 96000.0, voiced, voiced },
        { "negative, then 48 kHz", -48000.0, 48000.0, 48000.0, middle, voiced },
        { "negative, then 96 kHz", -96000.0, 96000.0, 96000.0, voiced, middle },
        { "infinite, then 48 kHz", inf, 48000.0, 48000.0, other, voiced },
        // After the recovery a rate change is an ordinary one: only the
        // oversampled filters follow it, as for a pedal prepared at 48 kHz.
        { "0 Hz, then 48 kHz, then 96 kHz", 0.0, 48000.0, 96000.0, other, voiced },
        { "NaN, then 96 kHz, then 48 kHz", nan, 96000.0, 48000.0, middle, voiced },
    };
}

// A 220 Hz sine of amplitude 0.3 with a little deterministic noise.
inline std::vector<float> recoverySignal (int block, int n)
{
    std::vector<float> x ((std::size_t) n);
    unsigned state = 12345u + 977u * (unsigned) block;
    for (int i = 0; i < n; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const double t = (double) (block * n + i) / 48000.0;
        const double noise = ((double) (state >> 8) / 16777216.0 - 0.5) * 0.02;
        x[(std::size_t) i] = (float) (0.3 * std::sin (2.0 * pi * 220.0 * t) + noise);
    }
    return x;
}

// The silent blocks a prepare at rate runs through the chain: half a second's
// worth, at least one.
inline int preparedWarmUpBlocks (double rate, int blockSize)
{
    const int count = (int) (0.5 * rate / blockSize);
    return count < 2 ? 1 : count;
}

// The knob values the pedal's filters and level were last made for, and
// whether a cross-fade runs.
template <typename Pedal>
struct CommittedKnobsInView : Pedal
{
    bool restsOn (const Controls& c) const
    {
        return this->gainValue == c.sliders[0] && this->bassValue == c.sliders[1] && this->middleValue == c.sliders[2]
               && this->trebleValue == c.sliders[3] && this->levelValue == c.sliders[4] && ! this->gainFading
               && ! this->eqFading;
    }
};

template <typename Pedal>
std::vector<float> runRecoveryBlock (Pedal& pedal, WorkBuffers& buffers, Controls c, double rate, std::vector<float> x)
{
    pedal.processBlock (x.data(), rate, (int) x.size(), true, &c.cabSim, c.sliders, buffers.get());
    return x;
}

// Against a pedal prepared at the usable rate directly with the block's
// settings. That pedal's prepare ran its warm-up (half a second of silence,
// which settles the filters on the levels the gain stages give at rest), and
// the recovery runs none, so the recovered pedal is first handed exactly the
// silent blocks that warm-up was made of: from then on both must give the
// same samples, to rounding. A third pedal, recovering without that
// silence, must give finite samples from its first block on.
template <typename Pedal>
void checkRateRecovery()
{
    constexpr int blockSize = 512;
    constexpr int blocks = 40;

    for (const auto& c : rateRecoveryCases())
    {
        SCOPED_TRACE (c.name);
        WorkBuffers buffers (blockSize); // scratch: the pedals may share it, one call at a time
        Controls prepareControls = c.atPrepare, blockControls = c.atBlocks;

        Pedal reference, recovered;
        CommittedKnobsInView<Pedal> unwarmed;
        reference.prepareToPlay (c.rate, blockSize, true, &blockControls.cabSim, blockControls.sliders, buffers.get());
        recovered.prepareToPlay (c.unusableRate, blockSize, true, &prepareControls.cabSim, prepareControls.sliders,
                                 buffers.get());
        unwarmed.prepareToPlay (c.unusableRate, blockSize, true, &prepareControls.cabSim, prepareControls.sliders,
                                buffers.get());

        for (int b = 0; b < preparedWarmUpBlocks (c.rate, blockSize); ++b)
            runRecoveryBlock (recovered, buffers, c.atBlocks, c.rate, std::vector<float> (blockSize, 0.0f));

        float worst = 0.0f, loudest = 0.0f;
        long nonFinite = 0;
        for (int b = 0; b < blocks; ++b)
        {
            const double rate = b < blocks / 2 ? c.rate : c.laterRate;
            const auto in = recoverySignal (b, blockSize);
            const auto expected = runRecoveryBlock (reference, buffers, c.atBlocks, rate, in);
            const auto got = runRecoveryBlock (recovered, buffers, c.atBlocks, rate, in);
            const auto early = runRecoveryBlock (unwarmed, buffers, c.atBlocks, rate, in);
            // As after a prepare with these knobs: the first block starts no
            // cross-fade and applies the level as a plain gain.
            if (b == 0)
            {
                EXPECT_TRUE (unwarmed.restsOn (c.atBlocks));
            }
            for (int i = 0; i < blockSize; ++i)
            {
                const auto s = (std::size_t) i;
                nonFinite += (std::isfinite (got[s]) ? 0 : 1) + (std::isfinite (early[s]) ? 0 : 1);
                const float difference = std::abs (got[s] - expected[s]);
                if (! (difference <= worst))
                    worst = difference; // a NaN sticks
                loudest = std::max (loudest, std::abs (expected[s]));
            }
        }

        EXPECT_EQ (nonFinite, 0);
        EXPECT_LE (worst, 1e-6f);
        EXPECT_GT (loudest, 0.01f); // the reference makes sound: equal outputs mean something
    }
}
} // namespace drivetest
