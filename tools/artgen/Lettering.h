#pragma once

#include <juce_graphics/juce_graphics.h>

// Text on panels: printed legends and logo lettering. Fonts are named
// explicitly (the machines that build this carry Liberation and DejaVu).
namespace lettering
{
using juce::Colour;
using juce::Font;
using juce::Graphics;
using juce::Rectangle;

inline const char* sans = "Liberation Sans";
inline const char* sansNarrow = "Liberation Sans Narrow";
inline const char* serif = "Liberation Serif";
inline const char* heavy = "DejaVu Sans";

// A font by family and style name as the font list spells it, e.g.
// ("DejaVu Sans", "Condensed Bold").
inline Font styled (const char* family, float height, const char* style)
{
    return Font (family, height, Font::plain).withTypefaceStyle (style);
}

// Plain text in an area; `tracking` spreads the letters (fraction of height).
void text (Graphics& g, const juce::String& s, Rectangle<float> area, juce::Justification just, Font font,
           Colour colour, float tracking = 0.0f);

// Ink printed on a surface: the text with a faint light edge below it, as
// screen-printed legends on painted metal look.
void printed (Graphics& g, const juce::String& s, Rectangle<float> area, juce::Justification just, Font font,
              Colour ink, float tracking = 0.0f);

// The outline of a line of text, its left end of the baseline at (0, 0).
juce::Path outline (const juce::String& s, Font font, float tracking = 0.0f);

// Moves and scales a path so that it fits `area` centred, keeping its
// proportions.
juce::Path fitted (juce::Path p, Rectangle<float> area);
} // namespace lettering
