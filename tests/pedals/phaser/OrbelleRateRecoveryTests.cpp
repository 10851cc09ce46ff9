// The phaser prepared at a rate nothing can be designed for (a host that
// prepares before it knows its rate), then handed blocks at a usable rate
// without a new prepare: the oscillator and the per-channel pedal.

#include "pedals/phaser/OrbelleLFO.h"
#include "pedals/phaser/OrbelleProcessor.h"
#include "OrbelleTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace orbelle_test;

namespace
{
constexpr int blockSize = 512;
constexpr float restLevel = -1.085f;

// The oscillator and one channel's pedal, as the processor runs them.
struct Phaser
{
    void prepare (double rate, Knobs k)
    {
        bool button = false;
        lfo.prepareCoreToPlay (rate, blockSize, true, &button, k.data(), false, buffers.data());
        pedal.prepareToPlay (rate, blockSize, true, &button, k.data(), buffers.data());
    }

    // The silent passes a prepare at rate runs through the pedal, on the
    // oscillator's rest level: half a second's worth, at least one.
    void warmUpAsPreparedAt (double rate, Knobs k)
    {
        const int count = (int) (0.5 * rate / blockSize);
        for (int pass = 0; pass < (count < 2 ? 1 : count); ++pass)
        {
            for (int i = 0; i < blockSize; ++i)
                buffers[1][i] = restLevel;
            std::vector<float> silence (blockSize, 0.0f);
            bool button = false;
            pedal.processBlock (silence.data(), rate, blockSize, true, &button, k.data(), buffers.data());
        }
    }

    std::vector<float> run (double rate, Knobs k, std::vector<float> x)
    {
        bool button = false;
        lfo.processCore (rate, (int) x.size(), true, &button, k.data(), false, buffers.data());
        control.assign (buffers[1], buffers[1] + x.size());
        pedal.processBlock (x.data(), rate, (int) x.size(), true, &button, k.data(), buffers.data());
        return x;
    }

    double shownSpeed()
    {
        double speed = -1.0;
        lfo.getCoreProcessorData (&speed, 1);
        return speed;
    }

    WorkBuffers buffers { blockSize };
    OrbelleLFO lfo;
    OrbelleProcessor pedal;
    std::vector<float> control;
};

struct Case
{
    const char* name;
    double unusableRate;
    double rate;      // of the first blocks
    double laterRate; // of the second half of the blocks
    Knobs atPrepare;  // what the unusable prepare was given
    Knobs atBlocks;   // what every block gets
};

// Two tones, continuous from block to block.
std::vector<float> music (int block)
{
    const double twoPi = 6.283185307179586;
    std::vector<float> x ((std::size_t) blockSize);
    for (int i = 0; i < blockSize; ++i)
    {
        const double t = (double) (block * blockSize + i) / 48000.0;
        x[(std::size_t) i] = (float) (0.4 * std::sin (twoPi * 220.0 * t) + 0.2 * std::sin (twoPi * 3100.0 * t));
    }
    return x;
}

// A NaN sticks.
void raise (float& worst, float a, float b)
{
    const float difference = std::abs (a - b);
    if (! (difference <= worst))
        worst = difference;
}
} // namespace

// Against a phaser prepared at the usable rate directly with the blocks'
// knobs. That prepare ran the pedal's warm-up (half a second of silence on
// the rest level) and the recovery runs none, so the recovered pedal is
// first handed exactly the passes that warm-up was made of: from then on
// both give the same control signal, speed and samples, to rounding. A third
// phaser, recovering without that silence, gives finite samples from its
// first block on.
TEST (OrbelleRateRecovery, APrepareAtAnUnusableRateRecoversOnTheFirstUsableBlock)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Knobs middle {};
    const Knobs gliding { 0.8f, 0.3f, 0.9f, 0.5f };
    const Knobs fast { 1.0f, 0.6f, 0.2f, 0.0f };
    const Case cases[] = {
        { "0 Hz, then 48 kHz", 0.0, 48000.0, 48000.0, middle, middle },
        { "0 Hz, then 96 kHz", 0.0, 96000.0, 96000.0, middle, middle },
        { "NaN, then 48 kHz", nan, 48000.0, 48000.0, gliding, gliding },
        { "NaN, then 96 kHz", nan, 96000.0, 96000.0, fast, fast },
        { "negative, then 48 kHz", -48000.0, 48000.0, 48000.0, middle, gliding },
        { "negative, then 96 kHz", -96000.0, 96000.0, 96000.0, gliding, fast },
        { "infinite, then 48 kHz", inf, 48000.0, 48000.0, fast, gliding },
        // After the recovery a rate change is an ordinary one, as for a
        // phaser prepared at the first rate.
        { "0 Hz, then 48 kHz, then 96 kHz", 0.0, 48000.0, 96000.0, fast, gliding },
        { "NaN, then 96 kHz, then 48 kHz", nan, 96000.0, 48000.0, middle, fast },
    };
    constexpr int blocks = 40;

    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.name);
        Phaser reference, recovered, unwarmed;
        reference.prepare (c.rate, c.atBlocks);
        recovered.prepare (c.unusableRate, c.atPrepare);
        unwarmed.prepare (c.unusableRate, c.atPrepare);
        recovered.warmUpAsPreparedAt (c.rate, c.atBlocks);

        float worstSample = 0.0f, worstControl = 0.0f, loudest = 0.0f;
        double worstSpeed = 0.0;
        long nonFinite = 0;
        for (int b = 0; b < blocks; ++b)
        {
            const double rate = b < blocks / 2 ? c.rate : c.laterRate;
            const auto in = music (b);
            const auto expected = reference.run (rate, c.atBlocks, in);
            const auto got = recovered.run (rate, c.atBlocks, in);
            const auto early = unwarmed.run (rate, c.atBlocks, in);
            for (std::size_t i = 0; i < in.size(); ++i)
            {
                nonFinite += (std::isfinite (got[i]) ? 0 : 1) + (std::isfinite (early[i]) ? 0 : 1)
                           + (std::isfinite (unwarmed.control[i]) ? 0 : 1);
                raise (worstSample, got[i], expected[i]);
                raise (worstControl, recovered.control[i], reference.control[i]);
                loudest = std::max (loudest, std::abs (expected[i]));
            }
            const double speedDifference = std::abs (recovered.shownSpeed() - reference.shownSpeed());
            if (! (speedDifference <= worstSpeed))
                worstSpeed = speedDifference;
        }

        EXPECT_EQ (nonFinite, 0);
        EXPECT_LE (worstControl, 1e-6f);
        EXPECT_LE (worstSample, 1e-6f);
        EXPECT_LE (worstSpeed, 1e-9);
        EXPECT_GT (loudest, 0.1f); // the reference makes sound: equal outputs mean something
    }
}

// Until a usable rate arrives there is nothing to run at: the pedal is
// silent, the oscillator holds and writes the rest level, and the editor is
// shown a standing speed.
TEST (OrbelleRateRecovery, BlocksAtAnUnusableRateAreSilentOnTheRestLevel)
{
    for (const double rate : { 0.0, std::numeric_limits<double>::quiet_NaN(), -48000.0 })
    {
        SCOPED_TRACE (rate);
        Phaser phaser;
        phaser.prepare (48000.0, Knobs { 0.7f, 0.5f, 0.5f, 0.0f });
        for (int b = 0; b < 3; ++b)
        {
            const auto out = phaser.run (rate, Knobs { 0.7f, 0.5f, 0.5f, 0.0f }, music (b));
            EXPECT_EQ (out, std::vector<float> (blockSize, 0.0f));
            EXPECT_EQ (phaser.control, std::vector<float> (blockSize, restLevel));
            EXPECT_EQ (phaser.shownSpeed(), 0.0);
        }
    }
}

// Half a second at an infinite rate is no count of passes: the prepare runs
// the one pass it runs for any rate it cannot use.
TEST (OrbelleRateRecovery, APrepareAtAnUnusableRateRunsOneWarmUpPass)
{
    struct PassCounter : OrbelleProcessor
    {
        void processBlock (float* channelData, double rate, int numSamples, bool highQuality, bool* buttons,
                           float* sliders, float** workBuffers) override
        {
            ++passes;
            OrbelleProcessor::processBlock (channelData, rate, numSamples, highQuality, buttons, sliders, workBuffers);
        }
        int passes = 0;
    };

    for (const double rate : { std::numeric_limits<double>::infinity(), 0.0, -48000.0,
                               std::numeric_limits<double>::quiet_NaN() })
    {
        WorkBuffers buffers (blockSize);
        Knobs knobs;
        bool button = false;
        PassCounter pedal;
        pedal.prepareToPlay (rate, blockSize, true, &button, knobs.data(), buffers.data());
        EXPECT_EQ (pedal.passes, 1) << rate;
    }
}
