#pragma once

// The level meters' strips hold 25 frames; a peak of 1.0 (full scale) lights
// frame 22, so the top two frames show overload.
constexpr int meterFrameCount = 25;

inline int meterFrameForPeak (float peak)
{
    const float scaled = peak * 22.0f;
    if (! (scaled > 0.0f))              // negative, zero or NaN
        return 0;
    if (scaled >= (float) (meterFrameCount - 1))
        return meterFrameCount - 1;
    return (int) scaled;
}
