#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zpedals::host
{
// A hosted editor draws into its own X window, embedded in ours, so JUCE's
// component snapshots of it come out blank. What is really on the screen is
// read back from the X server instead: `xwd -root | xwdtopnm` (x11-apps,
// netpbm) on $DISPLAY.

// The whole screen; an invalid image when the grab fails (error says why).
juce::Image grabScreen (juce::String& error);

// A region of the screen in physical pixels, clipped to the screen.
juce::Image grabScreenRegion (juce::Rectangle<int> area, juce::String& error);

bool savePng (const juce::Image& image, const juce::File& file);

// Reads a binary PPM (P6), the form xwdtopnm writes.
juce::Image imageFromPpm (const void* data, size_t size);
} // namespace zpedals::host
