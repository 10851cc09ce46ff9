// The whole phaser as the host drives it (oscillator, both channels' all-pass
// networks, dry sum, output filter, level stages and bypass) against a plain
// per-sample model of the same circuit, block by block.
#include "ReferenceNetwork.h"
#include "ReferenceOscillator.h"
#include "core/PluginProcessor.h"
#include "tests/pedals/phaser/OrbelleTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using orbelle_reference::Knobs;

constexpr float inputGain = 1.5f * 0.5f;        // default input level
constexpr float outputGain = 2.6666667f * 0.5f; // default output level

struct KnobChange
{
    int block;
    Knobs knobs;
};

struct PathCase
{
    const char* label;
    double rate;
    int blockSize;
    Knobs knobs;                       // speed, bias, depth, ramp
    std::vector<KnobChange> changes;
    int bypassFrom = -1, bypassTo = -1; // blocks [from, to) bypassed
};

// A different programme on each channel. No silence: there the stages only
// circulate their tiny idle signal, whose signs any rounding reshuffles.
float programme (int channel, int i, double rate)
{
    const double t = i / rate;
    const double twoPi = 6.283185307179586;
    if (channel == 0)
        return (float) (0.3 * std::sin (twoPi * 110.0 * t) + 0.15 * std::sin (twoPi * 1870.0 * t)
                        + 0.05 * std::sin (twoPi * 9100.0 * t));
    return (float) (0.4 * std::sin (twoPi * (200.0 + 3000.0 * t) * t) + 0.02 * std::sin (twoPi * 15000.0 * t));
}

void setKnobs (ZPedalsAudioProcessor& processor, const Knobs& k)
{
    const float values[] = { k.speed, k.bias, k.depth, k.ramp };
    for (int i = 0; i < 4; ++i)
        processor.parameterChanged ("pslider" + juce::String (i), values[i]);
}

struct Deviation
{
    double worst = 0.0;     // largest distance between the plug-in and the model
    double modelPeak = 0.0; // the model's loudest sample
};

// How far the plug-in strays from the model over one second, and how loud
// the model is meanwhile.
Deviation largestDeviation (const PathCase& c)
{
    ZPedalsAudioProcessor processor;
    setKnobs (processor, c.knobs);
    processor.setRateAndBufferSizeDetails (c.rate, c.blockSize);
    processor.prepareToPlay (c.rate, c.blockSize);

    Knobs knobs = c.knobs;
    orbelle_reference::Oscillator oscillator;
    oscillator.prepare (c.rate, knobs, false);
    orbelle_reference::Network networks[2];
    for (auto& network : networks)
        network.prepare (c.rate, c.blockSize, orbelle_reference::Oscillator::restLevel);

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer (2, c.blockSize);
    std::vector<float> expected[2] { std::vector<float> ((std::size_t) c.blockSize),
                                     std::vector<float> ((std::size_t) c.blockSize) };
    Deviation result;
    const int blocks = (int) (c.rate / c.blockSize);

    for (int b = 0; b < blocks; ++b)
    {
        for (const KnobChange& change : c.changes)
            if (change.block == b)
            {
                knobs = change.knobs;
                setKnobs (processor, knobs);
            }
        const bool bypass = b >= c.bypassFrom && b < c.bypassTo;
        processor.parameterChanged ("pbypass", bypass ? 1.0f : 0.0f);

        const std::vector<float> control = oscillator.block (c.rate, c.blockSize, knobs, bypass);
        for (int ch = 0; ch < 2; ++ch)
        {
            auto& e = expected[ch];
            for (int i = 0; i < c.blockSize; ++i)
            {
                const float x = programme (ch, b * c.blockSize + i, c.rate);
                buffer.setSample (ch, i, x);
                e[(std::size_t) i] = x * inputGain;
            }
            if (! bypass)
                networks[ch].process (e.data(), control.data(), c.blockSize, c.rate);
            for (float& v : e)
                v *= outputGain;
        }

        processor.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < c.blockSize; ++i)
            {
                const float want = expected[ch][(std::size_t) i];
                raiseWorst (result.worst, (double) std::fabs (buffer.getSample (ch, i) - want));
                raiseWorst (result.modelPeak, (double) std::fabs (want));
            }
    }
    return result;
}
} // namespace

TEST (OrbelleAgainstReference, PluginFollowsThePlainModelSampleBySample)
{
    const PathCase cases[] = {
        { "defaults at 48 kHz", 48000.0, 512, { 0.5f, 0.5f, 0.5f, 0.0f }, {} },
        { "fast, deep, low bias at 44.1 kHz", 44100.0, 441, { 0.95f, 0.2f, 1.0f, 0.0f }, {} },
        { "slow, shallow, high bias at 96 kHz", 96000.0, 1024, { 0.2f, 0.9f, 0.15f, 0.0f }, {} },
        { "glides, a new ramp and a bypassed stretch", 48000.0, 256, { 0.3f, 0.5f, 0.7f, 0.5f },
          { { 20, { 0.9f, 0.5f, 0.7f, 0.5f } }, { 40, { 0.9f, 0.6f, 0.7f, 0.8f } }, { 70, { 0.6f, 0.6f, 0.7f, 0.8f } } },
          60, 70 },
    };
    // The model rounds where the pedal rounds, so the two stay within a few
    // single-precision steps of the output; a slip in any coefficient or step
    // of the circuit moves the output by several times that.
    for (const PathCase& c : cases)
    {
        const Deviation d = largestDeviation (c);
        // Matching a silent or broken model would prove nothing.
        EXPECT_TRUE (std::isfinite (d.modelPeak) && d.modelPeak > 0.1) << c.label << ": model peak " << d.modelPeak;
        EXPECT_LT (d.worst, 5e-7) << c.label;
    }
}
