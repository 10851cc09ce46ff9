#pragma once

#include <juce_graphics/juce_graphics.h>

// Which frame of an image strip the window shows in an area: the strip's
// frames are composited over the product's background one by one and
// compared with the window's pixels. Returns the first exact match, -1 when
// none matches, -2 when the strip picture is missing.
// frameHeight is the strip's frame pitch; the area may be shorter than a
// frame when something covers the frame's last rows.
int shownFrame (const juce::Image& window, juce::Rectangle<int> area, const char* stripName, int frameHeight);

// Number of pixels that differ between the window and the bare background
// inside the area.
int pixelsDifferingFromBackground (const juce::Image& window, juce::Rectangle<int> area);

// Number of pixels that differ between two window images inside the area.
int pixelsDiffering (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area);
