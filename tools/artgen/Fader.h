#pragma once

#include <juce_graphics/juce_graphics.h>

// Linear slider parts seen from above.
namespace fader
{
// Horizontal travel of a cap of width capWidth in a strip `width` wide.
float capCentre (float width, float capWidth, int index, int count);

// The slot the cap runs in, printed with a scale of `ticks` marks.
void drawTrack (juce::Graphics& g, juce::Rectangle<float> area, float capWidth, int ticks, juce::Colour ink);

// A fader cap centred at `centre`: black moulded plastic with grip ridges
// and an inlaid indicator line.
void drawCap (juce::Graphics& g, juce::Point<float> centre, float width, float height, juce::Colour line);
} // namespace fader
