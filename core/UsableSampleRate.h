#pragma once

// The sample rates the pedals design their filters for: 8 kHz (the lowest a
// host runs at, telephone audio) to 768 kHz (the highest rate audio
// interfaces offer), both included. A host that has not prepared the
// processor yet reports 0; NaN, negative and infinite rates fail too.
//
// Why these limits: every filter is the bilinear transform of a stable
// analogue circuit, so in exact arithmetic any positive rate would do, but
// the designs and the direct forms run in double precision. At high rates
// the slowest poles crowd towards z = 1 (the coupling band-passes' slowest
// poles sit less than 1.5e-4 inside the unit circle at 768 kHz), at low rates
// the fastest towards z = -1, and rounding pushes the fifth-order coupling
// filter outside at some tens of megahertz and the equaliser and gain
// filters at a few hertz; 1 / rate itself overflows below about 1e-308 Hz.
// Both limits keep more than a factor of 30 from that. The warm-up, half a
// second of samples, stays at most 384 000 per channel.
constexpr double minUsableSampleRate = 8000.0;
constexpr double maxUsableSampleRate = 768000.0;

inline bool isUsableSampleRate (double sampleRate) noexcept
{
    // Written so that a NaN fails.
    return sampleRate >= minUsableSampleRate && sampleRate <= maxUsableSampleRate;
}
