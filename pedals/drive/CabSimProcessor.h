#pragma once

#include <array>
#include <memory>

#include "dsp/ZIIRFilter.h"

// Loudspeaker-cabinet imitation at the base rate: a second-order high-pass
// near 89 Hz (the lowest bass goes) followed by a four-pole body filter with
// two notches (the treble above about 4 kHz goes). Shared by the drive and
// high-gain pedals, one instance per channel. Both filters are biquad
// cascades, so they keep their past samples across a redesign and while the
// owner does not run them (its switch off): switching on continues smoothly.
class CabSimProcessor
{
public:
    CabSimProcessor();
    ~CabSimProcessor();

    // Designs both filters for the base sample rate.
    void prepare (double sampleRate);
    // High-pass, then body, in place on data[0..n).
    void process (float* data, int n) noexcept;

    static std::array<double, 6> highPassCoefficients (double sampleRate) noexcept;
    static std::array<double, 12> bodyCoefficients (double sampleRate) noexcept;

    std::unique_ptr<ZIIRFilter> highPass;
    std::unique_ptr<ZIIRFilter> body;
};
