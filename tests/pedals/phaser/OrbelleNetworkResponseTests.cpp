// What the six-stage network does to sound with its control level held:
// the gain and notches of a small sine, the transistors' resistances, and the
// idle signal that keeps circulating in silence.

#include "pedals/phaser/OrbelleJfetModel.h"
#include "pedals/phaser/OrbelleProcessor.h"
#include "OrbelleTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace orbelle_test;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// A pedal prepared with its control signal held at one level, as if the
// oscillator stood still there.
struct HeldPedal
{
    explicit HeldPedal (float level) : buffers (blockSize)
    {
        std::fill (buffers[1], buffers[1] + 4 * blockSize, level);
        pedal.prepareToPlay (sampleRate, blockSize, true, &button, knobs.data(), buffers.data());
    }

    void process (std::vector<float>& signal)
    {
        const int total = (int) signal.size();
        for (int start = 0; start < total; start += blockSize)
            pedal.processBlock (signal.data() + start, sampleRate, std::min (blockSize, total - start), true,
                                &button, knobs.data(), buffers.data());
    }

    WorkBuffers buffers;
    Knobs knobs;
    bool button = false;
    OrbelleProcessor pedal;
};

// Output amplitude over input amplitude for a steady sine at the rest level.
double gainAt (double frequency, float amplitude)
{
    HeldPedal held (-1.085f);
    const int settle = 24000, measured = 24000;
    std::vector<float> signal = sine (frequency, sampleRate, amplitude, settle + measured);
    held.process (signal);
    return amplitudeAt (signal.data() + settle, measured, frequency, sampleRate) / amplitude;
}
} // namespace

TEST (OrbelleNetworkResponse, GainAndNotchesAtTheRestLevel)
{
    // The notches move a little with the signal's size (the transistors are
    // not linear): a 0.001 sine finds the small-signal notches at 1304, 4722
    // and 13333 Hz; a 0.01 sine has its own a little lower (near 1303.5,
    // 4717.5 and 13325 Hz) and is still deep in them a few hertz above.
    struct Case { double hertz; float amplitude; double lowest; double highest; };
    const Case cases[] = {
        { 50.0, 0.01f, 1.317, 1.319 },     // twice the output filter's 0.66025
        { 1304.0, 0.001f, 0.0, 2e-4 },
        { 4722.0, 0.001f, 0.0, 5e-4 },
        { 13333.0, 0.001f, 0.0, 5e-4 },
        { 1305.0, 0.01f, 0.0, 0.0024 },
        { 4720.0, 0.01f, 0.0, 0.0024 },
        { 13335.0, 0.01f, 0.0, 0.0029 },
        { 2500.0, 0.01f, 1.2, 1.4 },       // between the notches the sum is
        { 8000.0, 0.01f, 1.2, 1.4 },       // back near twice the input
    };
    for (const Case& c : cases)
    {
        const double gain = gainAt (c.hertz, c.amplitude);
        EXPECT_GE (gain, c.lowest) << c.hertz << " Hz";
        EXPECT_LE (gain, c.highest) << c.hertz << " Hz";
    }
}

TEST (OrbelleNetworkResponse, WarmUpSettlesTheResistancesAtTheControlLevel)
{
    struct Case { float level; double ohms; double tolerance; };
    const Case cases[] = {
        { 0.0f, 185.7014, 5e-4 },      // widest open: the notches move up
        { -1.085f, 694.11, 0.01 },
        { -2.7f, 17999.8316, 5e-4 },   // only the 18 kOhm resistor conducts
    };
    for (const Case& c : cases)
    {
        HeldPedal held (c.level);
        // The first stage sees true silence and idles a little apart.
        for (int stage = 1; stage < OrbelleAllPassNetwork::numStages; ++stage)
            EXPECT_NEAR (held.pedal.getStageResistance (stage), c.ohms, c.tolerance)
                << "level " << c.level << " stage " << stage;
        EXPECT_NEAR (held.pedal.getStageResistance (0), c.ohms, 1e-3 * c.ohms) << "level " << c.level;
    }
}

TEST (OrbelleNetworkResponse, SilenceKeepsATinyIdleSignal)
{
    HeldPedal held (-1.085f);
    std::vector<float> signal (48000, 0.0f);
    held.process (signal);

    float loudest = 0.0f;
    int silent = 0;
    for (float v : signal)
    {
        raiseWorst (loudest, std::fabs (v));
        silent += v == 0.0f;
    }
    EXPECT_GT (loudest, 3e-6f);
    EXPECT_LT (loudest, 1e-5f);
    EXPECT_LT (silent, 48);
}

TEST (OrbelleNetworkResponse, TransistorConductsDifferentlyInEachDirection)
{
    const double g = -1.085;
    for (double v : { 1e-3, 0.05, 0.5 })
    {
        const double forward = OrbelleJfet::forwardCurrent (v, OrbelleJfet::currentScale (g),
                                                            OrbelleJfet::exponentCoefficient (g));
        const double reverse = OrbelleJfet::reverseCurrent (-v, g);
        EXPECT_GT (forward, 0.0);
        EXPECT_LT (reverse, 0.0);
        EXPECT_GT (std::fabs (std::fabs (reverse) / forward - 1.0), 1e-4) << "v " << v;
    }
}
