#pragma once

#include <cmath>

// A rate the pedals can design their filters for: positive and finite. A host
// that has not prepared the processor yet reports 0.
inline bool isUsableSampleRate (double sampleRate) noexcept
{
    return sampleRate > 0.0 && std::isfinite (sampleRate);
}
