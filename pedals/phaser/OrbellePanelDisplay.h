#pragma once

// What the phaser's face shows, worked out from the Speed slider, the
// bypass and the oscillator's effective speed. Single precision throughout,
// so a value lands in the same frame on every platform.
namespace OrbellePanelDisplay
{
constexpr int numPresets = 3;       // SLOW, MEDIUM, FAST
constexpr int noPreset = -1;
constexpr int ledFrameHeight = 12;
constexpr int lensFrameHeight = 54;

// The Speed value preset k sets: the middle of the k-th third of the range.
float presetSpeed (int preset) noexcept;

// The preset whose speed the Speed slider sits on (within 0.001), or
// noPreset; none is lit while the pedal is bypassed. Only Speed counts.
int litPreset (bool bypassed, float speed) noexcept;

// Source row in the speed LED strip: row 0 is dark (bypassed), the rest
// follow the effective speed 0..1 from slowest to fastest.
int speedLedRow (bool bypassed, float speedIndicator, int stripHeight) noexcept;

// Source row in the lens image: dark when bypassed, else the lit preset,
// else the third of the speed range the oscillator runs in.
int lensRow (bool bypassed, int lit, float speedIndicator) noexcept;
} // namespace OrbellePanelDisplay
