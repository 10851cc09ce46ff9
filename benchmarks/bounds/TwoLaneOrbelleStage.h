#pragma once

// One all-pass stage of the phaser for both channels at once: the step of
// OrbelleAllPassNetwork::process in the same operations and order, the
// transistor's current per lane by the model's own functions (the C
// library's exp). From one sample to the next the stage waits for its
// resistance: a division for the corner, the voltage, one exponential (the
// voltage positive) or three in a row (negative), then a division again.
// As a bound it holds for the C library's exp and this branch on the sign;
// and the lanes step together, so a sample waits for the slower channel.

#include "benchmarks/bounds/TwoLanes.h"
#include "pedals/phaser/OrbelleJfetModel.h"

namespace bounds
{
class TwoLaneOrbelleStage
{
public:
    // At rest, as after OrbelleAllPassNetwork::reset.
    void reset() noexcept
    {
        input = voltage = both (0.0);
        resistance = both (OrbelleJfet::restResistance);
    }

    // Both channels' input sample; the control level g and its Z and Y
    // (shared by the channels, as in the pedal); T the sample period.
    // Returns the stage's output.
    Lanes step (Lanes x, double g, double z, double y, double T) noexcept
    {
        using namespace OrbelleJfet;
        const Lanes t = both (T);
        const Lanes N = resistance * both (capacitance);
        const Lanes gain = both (1.0) / (t + N);
        const Lanes a = N * gain;
        Lanes v = (a * x - a * input) - ((t - N) * gain) * voltage;

        // |v| below the threshold (0 included) becomes the idle voltage.
        const LaneMask tiny = magnitude (v) < both (flushThreshold);
        if (any (tiny))
            v = select (tiny, both (idleVoltage), v);

        Lanes current;
        for (int lane = 0; lane < 2; ++lane)
            current[lane] = v[lane] > 0.0 ? forwardCurrent (v[lane], z, y) : reverseCurrent (v[lane], g);
        Lanes r = v / current;
        const LaneMask open = current == both (0.0);
        if (any (open))
            r = select (open, both (openResistance), r);

        resistance = r;
        voltage = v;
        input = x;
        return (v + v) - x;
    }

private:
    Lanes input, voltage, resistance;
};
} // namespace bounds
