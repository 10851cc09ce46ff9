#include "pedals/phaser/OrbelleAllPassNetwork.h"

#include "pedals/phaser/OrbelleJfetModel.h"

#include <cmath>

void OrbelleAllPassNetwork::reset() noexcept
{
    for (int k = 0; k < numStages; ++k)
    {
        stageInput[k] = 0.0;
        stageVoltage[k] = 0.0;
        stageOutput[k] = 0.0;
        jfetResistance[k] = OrbelleJfet::restResistance;
    }
}

void OrbelleAllPassNetwork::process (float* data, const float* control, const float* currentScale,
                                     const float* exponentCoefficient, int n, double T) noexcept
{
    using namespace OrbelleJfet;

    for (int i = 0; i < n; ++i)
    {
        double x = data[i];
        const double z = currentScale[i];
        const double y = exponentCoefficient[i];

        for (int k = 0; k < numStages; ++k)
        {
            // High-pass sN / (1 + sN) through the bilinear transform; its output
            // is the voltage across the transistor.
            const double N = jfetResistance[k] * capacitance;
            const double g = 1.0 / (T + N);
            const double a = N * g;
            double v = (a * x - a * stageInput[k]) - ((T - N) * g) * stageVoltage[k];

            if (std::fabs (v) < flushThreshold)
                v = 0.0;
            if (v == 0.0)
                v = idleVoltage;

            const double current = v > 0.0 ? forwardCurrent (v, z, y)
                                            : reverseCurrent (v, (double) control[i]);
            jfetResistance[k] = current == 0.0 ? openResistance : v / current;

            const double out = (v + v) - x;
            stageOutput[k] = out;
            stageVoltage[k] = v;
            stageInput[k] = x;
            x = out;
        }

        data[i] = (float) stageOutput[numStages - 1];
    }

    // A NaN or an infinity in the input (or an overflow inside a stage)
    // would otherwise stay in the stages' memory for good: every later
    // sample would come out NaN until the next prepare. The spoilt block is
    // lost; the next one starts from rest.
    if (! isFinite())
        reset();
}

bool OrbelleAllPassNetwork::isFinite() const noexcept
{
    for (int k = 0; k < numStages; ++k)
        if (! std::isfinite (stageInput[k]) || ! std::isfinite (stageVoltage[k])
            || ! std::isfinite (stageOutput[k]) || ! std::isfinite (jfetResistance[k]))
            return false;

    return true;
}
