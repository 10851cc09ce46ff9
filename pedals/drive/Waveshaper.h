#pragma once

// One exponential gain stage of the drive pedals, a fitted model of a
// transistor stage:
//     y = (a·e^(g1·x) + b) / (e^(g2·x) + d) + c
// with both exponent arguments clipped to [−70, 70] so that e^ stays finite
// in single precision for any input. Each pedal has its own stages; only the
// constants differ.
#include "dsp/ZVector_vDSP.h"

struct WaveshaperStage
{
    float offset; // bias added to x before the stage (0: none)
    float g1, a, b;
    float g2, d;
    float c;
};

// The stage as the vector layer's exponential ratio (the same operations).
ZVector::ExponentialRatio ratioOf (const WaveshaperStage& stage) noexcept;

// Runs a stage in place on x[0..n), with numerator[0..n) and
// denominator[0..n) as scratch, all in single precision. A step whose buffer
// is missing is skipped (the division needs all three).
void applyWaveshaper (const WaveshaperStage& stage, float* x, float* numerator, float* denominator, int n) noexcept;
