#pragma once

#include <juce_graphics/juce_graphics.h>

namespace led
{
// A round LED lens, dark or lit in `hue`. A lit lens glows up to
// glowRadius; keep glowRadius inside the picture so the glow fades out
// before its edge.
void drawLens (juce::Graphics& g, juce::Point<float> centre, float radius, bool lit, juce::Colour hue,
               float glowRadius);

// A rectangular segment of a bar display, dark (level 0) to fully lit (1).
void drawSegment (juce::Graphics& g, juce::Rectangle<float> area, float level, juce::Colour hue);
// A faceted glass jewel, as on old amplifier pilot lamps; lit, it glows in
// `hue` out to glowRadius.
void drawJewel (juce::Graphics& g, juce::Point<float> centre, float radius, bool lit, juce::Colour hue,
                float glowRadius);
} // namespace led
