// The phaser handed blocks at a rate nothing can be designed for: the
// oscillator and the per-channel pedal. How a pedal recovers from a prepare
// at such a rate is tested with the other pedals (robustness_dsp).

#include "pedals/phaser/OrbelleLFO.h"
#include "pedals/phaser/OrbelleProcessor.h"
#include "OrbelleTestRig.h"
#include "robustness/common/RobustnessCases.h"

#include <gtest/gtest.h>

#include <cmath>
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
} // namespace

// Until a usable rate arrives there is nothing to run at: the pedal is
// silent, the oscillator holds and writes the rest level, and the editor is
// shown a standing speed.
TEST (OrbelleUnusableRate, BlocksAtAnUnusableRateAreSilentOnTheRestLevel)
{
    for (const auto& bad : cases::unusableSampleRates)
    {
        const double rate = bad.rate;
        SCOPED_TRACE (bad.name);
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
