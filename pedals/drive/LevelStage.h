#pragma once

// The drive pedals' knob taper and their ramped output level.

// L(v) = 0.4224·v + (1.0868·v³ − 0.5092·v²), in single precision and in this
// evaluation order, so the level (and the knob-driven resistances that reuse
// the taper) land on the same float for the same knob value everywhere.
// L(0) = 0, L(1) = 1.
float levelTaper (float v) noexcept;

// Gain the output stage applies for a Level knob value: 0.65·L(v).
float levelGain (float v) noexcept;

// Scales x[0..n) by the level for knob value v. While v equals the applied
// value the gain is constant; otherwise the block ramps linearly from the
// applied gain towards the new one (the last sample one step short, so the
// next block continues exactly on the new gain) and v becomes the applied
// value. rampBuffer holds the ramp (n floats); without it the block passes
// unscaled but the new value still counts as applied.
void applyLevel (float* x, int n, float v, float& appliedValue, float* rampBuffer) noexcept;
