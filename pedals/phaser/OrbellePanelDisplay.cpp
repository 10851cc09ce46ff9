#include "pedals/phaser/OrbellePanelDisplay.h"

#include <cmath>

namespace OrbellePanelDisplay
{
namespace
{
// Just under 1, so a position of exactly 1 stays on the last frame.
constexpr float positionScale = 0.99999f;
constexpr float presetTolerance = 0.001f;

// Frame 0..frames-1 for a position 0..1. A position outside that range
// (or NaN) is held to the nearest end instead of pointing past the picture.
int frameForPosition (float position, float frames) noexcept
{
    const float scaled = position * positionScale * frames;

    if (! (scaled > 0.0f) || frames < 1.0f)
        return 0;

    if (scaled >= frames)
        return (int) frames - 1;

    return (int) scaled;
}
} // namespace

float presetSpeed (int preset) noexcept
{
    return (float) preset / 3.0f + 1.0f / 6.0f;
}

int litPreset (bool bypassed, float speed) noexcept
{
    if (bypassed)
        return noPreset;

    for (int k = 0; k < numPresets; ++k)
        if (std::fabs (speed - presetSpeed (k)) <= presetTolerance)
            return k;

    return noPreset;
}

int speedLedRow (bool bypassed, float speedIndicator, int stripHeight) noexcept
{
    if (bypassed)
        return 0;

    // Frame 0 is the dark one; the speed frames follow it.
    const float frames = (float) (stripHeight / ledFrameHeight - 1);
    return ledFrameHeight * (1 + frameForPosition (speedIndicator, frames));
}

int lensRow (bool bypassed, int lit, float speedIndicator) noexcept
{
    if (bypassed)
        return 0;

    if (lit >= 0 && lit < numPresets)
        return lensFrameHeight * (1 + lit);

    return lensFrameHeight * (1 + numPresets + frameForPosition (speedIndicator, 3.0f));
}
} // namespace OrbellePanelDisplay
