#pragma once

#include <array>
#include <cstddef>

#include "dsp/ZIIRFilter.h"

// Coefficient designs of the drive pedal's filters. Each returns the
// unnormalised digital coefficients (b0..bN then a0..aN; per biquad section
// b0, b1, b2, a0, a1, a2) of an analogue circuit model made digital by
// bilinearTransform at the rate the filter runs at.
//
// The high-gain pedal reuses equaliser, outputShelf, oversamplingLowPass,
// clampKnob and inputHighPass; the rest is the drive pedal's own voicing.
namespace SkarnelFilters
{
using FirstOrder = std::array<double, 4>;
using ThirdOrder = std::array<double, 8>;
using FifthOrder = std::array<double, 12>;
using FourBiquads = std::array<double, 24>;

// Knob clamp of the gain and bass designs: below 0 gives 0, above 1 gives 1.
float clampKnob (float value) noexcept;

// Input high-pass, corner about 7.2 Hz, gain plateauGain above it (1.962;
// the high-gain pedal's copy of the circuit carries it in single precision).
FirstOrder inputHighPass (double sampleRate, double plateauGain = 1.962) noexcept;

// Resistance the Gain knob sets in the gain stage: L(gain clamped)·50000 + 1200.
double gainResistance (float gain) noexcept;
// Third-order gain filter for the Gain knob. Inverts: gain −R/58200 at 0 Hz.
ThirdOrder gainFilter (double sampleRate, float gain) noexcept;

// Three-band tone stack (Bass, Middle, Treble); no response at 0 Hz. Bass is
// clamped and tapered, Middle and Treble are taken as they come.
ThirdOrder equaliser (double sampleRate, float bass, float middle, float treble) noexcept;

// Output shelf: gain 4.3 at low frequencies, 1 at high ones.
FirstOrder outputShelf (double sampleRate) noexcept;

// First-order low-pass between the two gain stages, corner about 4.26 kHz;
// runs at the oversampled rate.
FirstOrder interStageLowPass (double oversampledRate) noexcept;

// Fifth-order inverting band-pass coupling the two gain stages; runs at the
// oversampled rate.
FifthOrder couplingFilter (double oversampledRate) noexcept;

// Eighth-order elliptic-like low-pass (four sections) of the oversampling,
// flat to 12 kHz. For factorGain >= 2 the first section's numerator is
// multiplied by factorGain, which makes up for the zeros that stuffing
// inserts (the anti-imaging filter); 1 leaves it alone (anti-aliasing).
FourBiquads oversamplingLowPass (double oversampledRate, int factorGain) noexcept;

// Hands a design to a filter; a missing filter is left alone.
template <std::size_t Size>
void applyDesign (ZIIRFilter* filter, const std::array<double, Size>& coeffs) noexcept;
} // namespace SkarnelFilters

template <std::size_t Size>
void SkarnelFilters::applyDesign (ZIIRFilter* filter, const std::array<double, Size>& coeffs) noexcept
{
    if (filter != nullptr)
        filter->setCoeffIIRFilter (coeffs.data());
}
