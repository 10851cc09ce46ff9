// The oscillator's speed: the knob's curve, the glide between speeds, the
// jumps that skip the glide, and the speed shown on the pedal's face.

#include "pedals/phaser/OrbelleLFO.h"
#include "OrbelleTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace orbelle_test;

namespace
{
constexpr double sampleRate = 48000.0;

double display (OrbelleLFO& lfo)
{
    double value = -1.0;
    lfo.getCoreProcessorData (&value, 1);
    return value;
}

// Runs the oscillator block by block and keeps the speed it shows after each.
struct SpeedRun
{
    explicit SpeedRun (int blockSize, Knobs startKnobs, bool bypass = false)
        : block (blockSize), buffers (blockSize), knobs (startKnobs)
    {
        lfo.prepareCoreToPlay (sampleRate, block, true, &button, knobs.data(), bypass, buffers.data());
    }

    double step (bool bypass = false)
    {
        lfo.processCore (sampleRate, block, true, &button, knobs.data(), bypass, buffers.data());
        samplesRun += block;
        return display (lfo);
    }

    // Seconds at the middle of the block that has just run.
    double blockCentre() const { return (samplesRun - 0.5 * block) / sampleRate; }

    int block;
    WorkBuffers buffers;
    Knobs knobs;
    bool button = false;
    OrbelleLFO lfo;
    long samplesRun = 0;
};

// Time constant of an exponential approach to targetRate, from the running
// rate's distance to the target in two blocks: the ratio of the distances
// is exact for a first-order glide, whatever the block length.
struct GlideProbe
{
    double targetRate;
    double firstTime = 0.0, firstGap = 0.0;

    void record (double time, double shownSpeed, bool first)
    {
        const double gap = targetRate - rateAtSpeed (shownSpeed);
        if (first)
        {
            firstTime = time;
            firstGap = gap;
        }
        else
        {
            secondTime = time;
            secondGap = gap;
        }
    }
    double timeConstant() const { return (secondTime - firstTime) / std::log (firstGap / secondGap); }

    double secondTime = 0.0, secondGap = 0.0;
};

// Spins the oscillator up from standstill and measures the glide's time
// constant between the blocks nearest to fromTime and toTime seconds.
double spinUpTimeConstant (float ramp, double fromTime, double toTime)
{
    Knobs knobs;
    knobs.speed = 1.0f;
    knobs.ramp = ramp;
    SpeedRun run (480, knobs);
    GlideProbe probe { rateAtSpeed (1.0) };

    bool firstDone = false;
    while (run.blockCentre() < toTime)
    {
        const double shown = run.step();
        if (! firstDone && run.blockCentre() >= fromTime)
        {
            probe.record (run.blockCentre(), shown, true);
            firstDone = true;
        }
    }
    probe.record (run.blockCentre(), display (run.lfo), false);
    return probe.timeConstant();
}

// Frequency of the control signal, from the times at which it rises through
// its centre level, once the output smoother has settled.
double controlFrequency (float speed)
{
    Knobs knobs;
    knobs.speed = speed;
    knobs.depth = 1.0f;
    const int block = 512;
    SpeedRun run (block, knobs);

    const double periodSeconds = 1.0 / rateAtSpeed (speed);
    const long settle = (long) (2.0 * sampleRate);
    const long total = settle + (long) ((speed < 0.5f ? 2.2 : 40.0) * periodSeconds * sampleRate);
    const float centre = -1.085f;

    std::vector<double> rises;
    float previous = 0.0f;
    long t = 0;
    while (t < total)
    {
        run.step();
        for (int i = 0; i < block; ++i, ++t)
        {
            const float level = run.buffers[1][i];
            if (t > settle && previous < centre && level >= centre)
                rises.push_back ((double) (t - 1) + (centre - previous) / (level - previous));
            previous = level;
        }
    }
    if (rises.size() < 2)
        return 0.0;
    return sampleRate * (double) (rises.size() - 1) / (rises.back() - rises.front());
}
} // namespace

TEST (OrbelleSpeed, KnobCurveSetsTheControlSignalsRate)
{
    struct Case { float speed; double hertz; double tolerance; };
    const Case cases[] = {
        { 0.0f, 0.0443475923, 2e-6 },
        { 1.0f / 6.0f, 0.153, 5e-4 },
        { 0.5f, 1.1009, 5e-5 },
        { 5.0f / 6.0f, 6.600, 5e-4 },
        { 1.0f, 15.554, 5e-4 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR (controlFrequency (c.speed), c.hertz, c.tolerance) << "speed " << c.speed;
}

TEST (OrbelleSpeed, SteadySpeedIsShownAsTheKnobPosition)
{
    for (float speed : { 0.0f, 0.1f, 1.0f / 6.0f, 0.25f, 0.5f, 0.75f, 5.0f / 6.0f, 0.99f, 1.0f })
    {
        Knobs knobs;
        knobs.speed = speed;
        SpeedRun run (512, knobs);
        run.step();
        for (int b = 0; b < 5; ++b)
            EXPECT_NEAR (run.step(), speed, 1e-6) << "speed " << speed;
    }

    Knobs fastest;
    fastest.speed = 1.0f;
    SpeedRun run (512, fastest);
    run.step();
    EXPECT_NEAR (run.step(), 1.0, 1e-9);
}

TEST (OrbelleSpeed, GlideTimeConstantFollowsTheRampKnob)
{
    struct Case { float ramp; double seconds; };
    const Case cases[] = { { 0.01f, 1.5006 }, { 0.25f, 1.875 }, { 0.5f, 3.0 }, { 1.0f, 7.5 } };
    for (const Case& c : cases)
        EXPECT_NEAR (spinUpTimeConstant (c.ramp, 0.5 * c.seconds, 2.0 * c.seconds), c.seconds, 1e-4 * c.seconds)
            << "ramp " << c.ramp;
}

TEST (OrbelleSpeed, SpinUpFromStandstillIsShownAsItRuns)
{
    Knobs knobs;
    knobs.speed = 0.7f;
    knobs.ramp = 0.5f;
    SpeedRun run (480, knobs);

    EXPECT_EQ (run.step(), 0.0); // below the slowest speed the display rests at 0
    double previous = 0.0;
    while (run.blockCentre() < 3.0)
    {
        const double shown = run.step();
        EXPECT_GE (shown, previous);
        previous = shown;
    }
    // After one time constant the rate has covered 1 - 1/e of its way.
    EXPECT_NEAR (rateAtSpeed (previous) / rateAtSpeed (0.7), 1.0 - std::exp (-1.0), 2e-3);
    EXPECT_LT (previous, 0.7);
}

TEST (OrbelleSpeed, FirstBlockRunsAtFullSpeedWithoutRampOrWhileBypassed)
{
    struct Case { float ramp; bool bypass; };
    for (const Case& c : { Case { 0.0f, false }, Case { 0.5f, true }, Case { 1.0f, true } })
    {
        Knobs knobs;
        knobs.speed = 0.6f;
        knobs.ramp = c.ramp;
        SpeedRun run (512, knobs, c.bypass);
        EXPECT_NEAR (run.step (c.bypass), 0.6, 1e-5) << "ramp " << c.ramp << " bypass " << c.bypass;
    }
}

TEST (OrbelleSpeed, BypassSkipsTheGlideAndUnbypassJumpsOnce)
{
    Knobs knobs;
    knobs.speed = 0.3f;
    knobs.ramp = 0.5f;
    SpeedRun run (512, knobs);
    for (int b = 0; b < 10; ++b)
        run.step();
    EXPECT_LT (run.step(), 0.2); // still spinning up

    EXPECT_NEAR (run.step (true), 0.3, 1e-5);
    run.knobs.speed = 0.6f;
    EXPECT_NEAR (run.step (true), 0.6, 1e-5);

    run.knobs.speed = 0.9f;
    EXPECT_NEAR (run.step (false), 0.9, 1e-5); // the first block after the bypass jumps

    run.knobs.speed = 0.1f;
    const double gliding = run.step (false);
    EXPECT_GT (gliding, 0.89);
    EXPECT_LT (gliding, 0.9);
}

TEST (OrbelleSpeed, RampMovedDuringBypassKeepsThePreviousGlideTime)
{
    Knobs knobs;
    knobs.speed = 0.2f;
    knobs.ramp = 0.5f; // 3 s
    SpeedRun run (480, knobs);
    run.step();

    run.knobs.ramp = 1.0f; // would be 7.5 s
    run.step (true);
    run.step (false);

    run.knobs.speed = 0.8f;
    GlideProbe probe { rateAtSpeed (0.8) };
    while (run.blockCentre() < 1.5)
        run.step();
    probe.record (run.blockCentre(), display (run.lfo), true);
    while (run.blockCentre() < 6.0)
        run.step();
    probe.record (run.blockCentre(), display (run.lfo), false);
    EXPECT_NEAR (probe.timeConstant(), 3.0, 3e-3);

    // Moving the knob again redesigns the glide, continuing from where it is.
    const double before = display (run.lfo);
    run.knobs.ramp = 0.25f; // 1.875 s
    const double after = run.step();
    EXPECT_GT (after, before);
    EXPECT_LT (after, before + 2e-3);
    GlideProbe faster { rateAtSpeed (0.8) };
    faster.record (run.blockCentre(), after, true);
    while (run.blockCentre() < 9.0)
        run.step();
    faster.record (run.blockCentre(), display (run.lfo), false);
    EXPECT_NEAR (faster.timeConstant(), 1.875, 2e-3);
}

TEST (OrbelleSpeed, DisplayOfAnEmptyBlockAndOfAnEmptyRequest)
{
    Knobs knobs;
    knobs.speed = 0.4f;
    SpeedRun run (64, knobs);
    run.step();

    double untouched = -7.0;
    run.lfo.getCoreProcessorData (&untouched, 0);
    EXPECT_EQ (untouched, -7.0);
    run.lfo.getCoreProcessorData (nullptr, 1);

    // An empty block measures no rate; the face then shows the top speed.
    bool button = false;
    run.lfo.processCore (sampleRate, 0, true, &button, knobs.data(), false, run.buffers.data());
    EXPECT_EQ (display (run.lfo), 1.0);
    EXPECT_NEAR (run.step(), 0.4, 1e-6);
}
