#pragma once

// Oversampling of the drive pedals: the factor rule, zero-stuffing and
// decimation. The anti-imaging and anti-aliasing low-passes around them are
// filters of the pedal (see SkarnelFilters::oversamplingLowPass).

class ZIIRFilter;

constexpr int maxOverSamplingFactor = 12;

// Integer factor that keeps the oversampled rate at or below 600 kHz
// (300 kHz without highQuality): the quotient truncated, at most 12, and 1
// when it is below 2. Rates that are not positive numbers give 1, an
// infinite quotient 12, so no float-to-int conversion ever overflows.
int overSamplingFactorFor (double sampleRate, bool highQuality) noexcept;

// Spreads x[0..n) over out[0..n·factor): x[i] lands at phase + i·factor, every
// other sample is 0; then phase advances by n·factor modulo factor. Does
// nothing unless n > 0, both buffers are present and 0 <= phase < factor.
void zeroStuff (const float* x, int n, int factor, int& phase, float* out) noexcept;

// Keeps every factor-th sample of in[0..count) from phase on, writing
// (count + factor − 1 − phase) / factor samples to x; then phase advances by
// count modulo factor. Does nothing unless count > 0, both buffers are
// present and 0 <= phase < factor.
void decimate (const float* in, int count, int factor, int& phase, float* x) noexcept;

// zeroStuff, then the anti-imaging filter over the stuffed block: the same as
// zeroStuff (x, n, factor, phase, out) followed by
// filter.applyIIRFilter (out, n·factor). With the phase at 0 (always, as the
// pedals use it) and a filter of the library, one run that skips the stuffed
// zeros (ZIIRFilter_vDSP::applyIIRFilterUpsampling).
void upsample (ZIIRFilter& filter, const float* x, int n, int factor, int& phase, float* out) noexcept;

// The anti-aliasing filter, then decimate: the same as
// filter.applyIIRFilter (in, count) followed by
// decimate (in, count, factor, phase, x), except that in is left as scratch.
// With the phase at 0, count a multiple of factor and a filter of the library,
// one run that computes only the kept outputs.
void downsample (ZIIRFilter& filter, float* in, int count, int factor, int& phase, float* x) noexcept;
