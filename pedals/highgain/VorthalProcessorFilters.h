#pragma once

#include <array>

// Coefficient designs of the high-gain pedal's own filters, in the drive
// pedal's convention (SkarnelFilters): unnormalised b0..bN then a0..aN of an
// analogue circuit model made digital by bilinearTransform at the rate the
// filter runs at. The equaliser, output shelf and oversampling low-passes are
// the drive pedal's designs, unchanged.
namespace VorthalFilters
{
using FirstOrder = std::array<double, 4>;
using SecondOrder = std::array<double, 6>;
using FourthOrder = std::array<double, 10>;

// The drive pedal's input high-pass; this circuit's copy of the 1.962 plateau
// gain was stored in single precision, which the voicing keeps.
FirstOrder inputHighPass (double sampleRate) noexcept;

// Inverting band-pass between poles near 295 Hz and 2.37 kHz (about −0.889
// in the middle, −1/47 at 0 Hz). Its numerator is the circuit model's as it
// was fitted, directly in z; it is not the transform of 1200 − 15.228·s.
SecondOrder preFilter (double sampleRate) noexcept;

// Resistance the Gain knob sets: L(gain clamped to 0..1)·50000 + 1500.
double gainResistance (float gain) noexcept;
// Second-order gain filter for the Gain knob. Keeps the polarity: R/1200 at
// 0 Hz (1.25 to about 42.9); a higher gain also lowers its upper corner.
SecondOrder gainFilter (double sampleRate, float gain) noexcept;

// Inverting band-pass after the first gain stage (poles near 49.8 Hz and
// 1.88 kHz, about −2.58 between them, nothing at 0 Hz); oversampled rate.
SecondOrder interStageBandPass (double oversampledRate) noexcept;

// Inverting first-order low-pass behind it, corner about 7.23 kHz;
// oversampled rate.
FirstOrder interStageLowPass (double oversampledRate) noexcept;

// Fourth-order band-pass coupling the second and third gain stages: nothing
// at 0 Hz, about 43.9 near 540 Hz, falling as 1/f above a few kilohertz.
// Keeps the polarity; oversampled rate.
FourthOrder couplingFilter (double oversampledRate) noexcept;
} // namespace VorthalFilters
