/*
 * Knob taper and output gain for the drive pedals, with a per-block linear ramp when the Level
 * knob moves.
 */
#include "pedals/drive/LevelStage.h"

#include "dsp/ZVector_vDSP.h"

float levelTaper (float v) noexcept
{
    const float cubicAndSquare = (1.0868f * v * v) * v + (-0.5092f * v * v);
    return 0.4224f * v + cubicAndSquare;
}

float levelGain (float v) noexcept
{
    return 0.65f * levelTaper (v);
}

void applyLevel (float* x, int n, float v, float& appliedValue, float* rampBuffer) noexcept
{
    if (v == appliedValue)
    {
        ZVector::multiplyScalar (x, levelGain (v), x, n);
        return;
    }

    if (rampBuffer != nullptr && n > 0)
    {
        const float start = levelGain (appliedValue);
        // For example, applied 0, v 1 and n 4 give gains 0, 0.1625, 0.325 and 0.4875, then a
        // steady 0.65 from the next block on.
        const float step = (0.65f * (levelTaper (v) - levelTaper (appliedValue))) / (float) n;
        ZVector::ramp (start, step, rampBuffer, n);
        ZVector::multiply (x, rampBuffer, x, n);
    }
    appliedValue = v;
}
