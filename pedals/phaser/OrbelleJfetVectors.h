#pragma once

// The voltage-independent half of the transistor model, computed once per
// block for every control level in single precision. Exponent arguments are
// clipped to [-70, 70] so extreme control levels stay finite.
namespace OrbelleJfetVectors
{
// Z(g) for each control level. Null buffers or n < 1: nothing is written.
void computeCurrentScale (const float* control, float* currentScale, int n) noexcept;
// Y(g) for each control level. Null buffers or n < 1: nothing is written.
void computeExponentCoefficient (const float* control, float* exponentCoefficient, int n) noexcept;
} // namespace OrbelleJfetVectors
