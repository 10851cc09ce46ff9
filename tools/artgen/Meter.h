#pragma once

#include <juce_graphics/juce_graphics.h>

// One bar of a segmented LED level meter: 24 segments, green, then yellow,
// then red, on black glass.
namespace meter
{
constexpr int segments = 24;

// Draws the bar in `area` (126 x 10 in the editor) with the first `lit`
// segments lit (0 = all dark).
void drawBar (juce::Graphics& g, juce::Rectangle<float> area, int lit);

// The glass window the bars sit in, drawn on the panel around them.
void drawWindow (juce::Graphics& g, juce::Rectangle<float> bars);
} // namespace meter
