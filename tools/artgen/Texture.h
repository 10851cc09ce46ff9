#pragma once

#include <juce_graphics/juce_graphics.h>

// Surface finishes laid over flat paint. Each is a deterministic pattern of
// one value per final pixel (seeded), so the pictures regenerate identically.
namespace texture
{
// Fine speckle, as in powder-coat paint or a carpet: random light and dark
// pixels of up to `strength` (0..1) opacity.
void grain (juce::Graphics& g, juce::Rectangle<int> area, float strength, int seed);

// Brushed metal: long horizontal streaks.
void brushed (juce::Graphics& g, juce::Rectangle<int> area, float strength, int seed);

// Hammered finish: soft blotches of light and shade.
void hammered (juce::Graphics& g, juce::Rectangle<int> area, float strength, int seed);

// Soft shadow of a shape, offset and blurred by `radius` pixels.
void shadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius,
             juce::Point<int> offset);

// Soft glow around a shape (a shadow drawn in a light colour).
void glow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius);

// Darkens towards the edges of the area.
void vignette (juce::Graphics& g, juce::Rectangle<float> area, float strength);
} // namespace texture
