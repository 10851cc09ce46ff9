#pragma once

class ZIIRFilter;

// Click-free filter changes: while a knob that shapes a filter moves, the
// pedal keeps the old filter running beside a freshly designed one and fades
// linearly from the old output to the new one over a fixed number of
// base-rate samples, spread over as many blocks as it takes. This unit knows
// nothing about which design a pair carries: the caller designs the new
// filter when a fade starts and commits its knob values when one ends.

// Fade length for a base sample rate: 8000·k samples, k = rate / 44100
// truncated, at most 4, and 1 when below 2.
int crossFadeLengthFor (double sampleRate) noexcept;

// Runs one block of a running fade in place on data[0..n).
// fadePos counts the fade's samples already done (0 <= fadePos < fadeLength);
// both filters see the same input. The new filter's weight rises from
// fadePos/fadeLength by fadeStep per sample, the old one's is its complement;
// samples behind the fade's end take the new filter alone. Scratch:
// oldOutput, oldWeights and newWeights, n floats each.
// Returns true when the fade ended inside this block (fadePos is then 0).
// With n >= 1 and a missing buffer nothing runs and the fade does not move.
bool crossFadeBlock (ZIIRFilter& oldFilter, ZIIRFilter& newFilter, float* data, int n,
                     int& fadePos, int fadeLength, float fadeStep,
                     float* oldOutput, float* oldWeights, float* newWeights) noexcept;
