/*
 * Draws the parts of a horizontal fader: the slot with its tick scale, and the cap. capCentre and
 * drawTrack use the same margin of half a cap plus 4 units, so with x measured from the area's
 * left edge, the cap at index i of count lands on tick i when ticks equals count.
 */
#include "Fader.h"
#include "Texture.h"
#include <cmath>

namespace fader
{
using juce::ColourGradient;
using juce::Rectangle;
namespace Colours = juce::Colours;

float capCentre (float width, float capWidth, int index, int count)
{
    // A count of 1 or less puts the cap at the left end. Width 100 and capWidth 20 give margin 14;
    // index 1 of 3 gives t 0.5 and 14 + 0.5 × 72 = 50.
    const float t = count > 1 ? (float) index / (float) (count - 1) : 0.0f;
    const float margin = capWidth * 0.5f + 4.0f;
    return margin + t * (width - 2.0f * margin);
}

void drawTrack (juce::Graphics& g, Rectangle<float> area, float capWidth, int ticks, juce::Colour ink)
{
    const float margin = capWidth * 0.5f + 4.0f;
    const float y = area.getCentreY();
    // The slot reaches 4 units past each end of the travel and is 5 tall, centred vertically.
    const auto slot = Rectangle<float> (area.getX() + margin - 4.0f, y - 2.5f, area.getWidth() - 2.0f * margin + 8.0f, 5.0f);
    g.setColour (Colours::black.withAlpha (0.85f));
    g.fillRoundedRectangle (slot, 2.5f);
    // Dark at the top and light at the bottom, so the slot looks sunk into the panel.
    ColourGradient rim (Colours::black.withAlpha (0.6f), slot.getTopLeft(), Colours::white.withAlpha (0.35f),
                        slot.getBottomLeft(), false);
    g.setGradientFill (rim);
    g.drawRoundedRectangle (slot.expanded (0.6f), 3.0f, 0.9f);

    g.setColour (ink);
    for (int i = 0; i < ticks; ++i)
    {
        const float x = area.getX() + margin + (area.getWidth() - 2.0f * margin) * (float) i / (float) (ticks - 1);
        // Long marks at both ends and at index ticks / 2, the exact middle only for an odd count:
        // 5 ticks give long marks at 0, 2 and 4.
        const bool major = (i == 0 || i == ticks - 1 || i == ticks / 2);
        const float len = major ? 5.0f : 3.0f;
        g.fillRect (Rectangle<float> (x - 0.5f, area.getY() + 2.0f, 1.0f, len));
        // Each position gets a mark down from the top edge and a matching one up from the bottom
        // edge, both 2 units in.
        g.fillRect (Rectangle<float> (x - 0.5f, area.getBottom() - 2.0f - len, 1.0f, len));
    }
}

void drawCap (juce::Graphics& g, juce::Point<float> c, float w, float h, juce::Colour line)
{
    const auto body = Rectangle<float> (w, h).withCentre (c);
    juce::Path p;
    p.addRoundedRectangle (body, 3.0f);
    texture::shadow (g, p, Colours::black.withAlpha (0.8f), 2, { 0, 1 });

    ColourGradient plastic (juce::Colour (0xff4a4c50), body.getTopLeft(), juce::Colour (0xff0d0d0f), body.getBottomLeft(), false);
    // Two close stops at 0.45 and 0.55 make a sudden step in brightness across the middle of the
    // cap.
    plastic.addColour (0.45, juce::Colour (0xff26282b));
    plastic.addColour (0.55, juce::Colour (0xff151618));
    g.setGradientFill (plastic);
    g.fillPath (p);

    // Grip ridges across the travel, light edge before dark, and the
    // indicator line in the middle.
    for (float x = body.getX() + 3.0f; x < body.getRight() - 2.5f; x += 2.6f)
    {
        // Ridges within 2.5 of the centre are skipped to leave room for the indicator line.
        if (std::abs (x - c.x) < 2.5f)
            continue;
        g.setColour (Colours::white.withAlpha (0.16f));
        g.fillRect (Rectangle<float> (x, body.getY() + 3.0f, 0.7f, h - 6.0f));
        g.setColour (Colours::black.withAlpha (0.5f));
        g.fillRect (Rectangle<float> (x + 0.7f, body.getY() + 3.0f, 0.7f, h - 6.0f));
    }
    g.setColour (line);
    g.fillRect (Rectangle<float> (c.x - 0.9f, body.getY() + 2.0f, 1.8f, h - 4.0f));

    ColourGradient edge (Colours::white.withAlpha (0.4f), body.getTopLeft(), Colours::black.withAlpha (0.6f),
                         body.getBottomRight(), false);
    g.setGradientFill (edge);
    g.strokePath (p, juce::PathStrokeType (0.8f));
}
} // namespace fader
