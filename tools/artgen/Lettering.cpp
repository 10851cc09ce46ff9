/*
 * Draws legends and logo lettering: text sets the colour and a letter-spaced font and draws in an
 * area, printed lays a faint offset copy under the ink, and outline with fitted turn a line of
 * text into a path scaled into an area.
 */
#include "Lettering.h"

namespace lettering
{
void text (Graphics& g, const juce::String& s, Rectangle<float> area, juce::Justification just, Font font,
           Colour colour, float tracking)
{
    g.setColour (colour);
    g.setFont (font.withExtraKerningFactor (tracking));
    g.drawText (s, area, just, false);
}

void printed (Graphics& g, const juce::String& s, Rectangle<float> area, juce::Justification just, Font font,
              Colour ink, float tracking)
{
    // Dark ink gets a white edge at 22 percent, light ink a black one at 45 percent, both 0.6 px
    // below the ink.
    const bool darkInk = ink.getPerceivedBrightness() < 0.5f;
    text (g, s, area.translated (0.0f, 0.6f), just, font,
          (darkInk ? juce::Colours::white : juce::Colours::black).withAlpha (darkInk ? 0.22f : 0.45f), tracking);
    text (g, s, area, just, font, ink, tracking);
}

juce::Path outline (const juce::String& s, Font font, float tracking)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font.withExtraKerningFactor (tracking), s, 0.0f, 0.0f);
    juce::Path p;
    glyphs.createPath (p);
    return p;
}

juce::Path fitted (juce::Path p, Rectangle<float> area)
{
    p.applyTransform (p.getTransformToScaleToFit (area, true, juce::Justification::centred));
    return p;
}
} // namespace lettering
