/*
 * Paints LED pictures: a round domed lens, a faceted jewel and a bar segment. Lens and jewel
 * follow one order: an optional radial glow out to glowRadius when lit, a radial body gradient,
 * then a white highlight up and to the left and a dark rim stroked last so it sits on top. The
 * jewel adds two rings of twelve facets between body and highlight; the segment blends from a dark
 * version of the hue to the hue itself by its level.
 */
#include "Led.h"
#include <cmath>

namespace led
{
using juce::ColourGradient;
namespace Colours = juce::Colours;
using juce::Rectangle;

void drawLens (juce::Graphics& g, juce::Point<float> c, float r, bool lit, juce::Colour hue, float glowRadius)
{
    const auto lens = Rectangle<float> (r * 2, r * 2).withCentre (c);
    if (lit)
    {
        // Radial glow fading from 55 percent alpha at the centre to nothing at glowRadius, passing
        // 18 percent halfway.
        ColourGradient glow (hue.withAlpha (0.55f), c, hue.withAlpha (0.0f), c.translated (glowRadius, 0.0f), true);
        glow.addColour (0.5, hue.withAlpha (0.18f));
        g.setGradientFill (glow);
        g.fillEllipse (Rectangle<float> (glowRadius * 2, glowRadius * 2).withCentre (c));

        // The brightest point sits 0.15 r up and left of centre, and the gradient reaches its
        // darkest at distance r, the lens edge.
        ColourGradient body (hue.interpolatedWith (Colours::white, 0.85f), c.translated (-r * 0.15f, -r * 0.15f),
                             hue.darker (0.3f), c.translated (r, 0.0f), true);
        body.addColour (0.35, hue.interpolatedWith (Colours::white, 0.35f));
        body.addColour (0.7, hue);
        g.setGradientFill (body);
        g.fillEllipse (lens);
    }
    else
    {
        // Unlit: the hue darkened strongly and slightly desaturated, still shaded as if lit from
        // the upper left.
        const auto dark = hue.darker (2.6f).withMultipliedSaturation (0.8f);
        ColourGradient body (dark.brighter (0.8f), c.translated (-r * 0.3f, -r * 0.3f), dark.darker (0.6f),
                             c.translated (r, r * 0.4f), true);
        g.setGradientFill (body);
        g.fillEllipse (lens);
    }
    // The dome's specular highlight and rim.
    g.setColour (Colours::white.withAlpha (lit ? 0.75f : 0.45f));
    g.fillEllipse (Rectangle<float> (r * 0.7f, r * 0.5f).withCentre (c.translated (-r * 0.35f, -r * 0.42f)));
    g.setColour (Colours::black.withAlpha (0.5f));
    g.drawEllipse (lens, 0.6f);
}

void drawJewel (juce::Graphics& g, juce::Point<float> c, float r, bool lit, juce::Colour hue, float glowRadius)
{
    const auto lens = Rectangle<float> (r * 2, r * 2).withCentre (c);
    if (lit)
    {
        ColourGradient halo (hue.withAlpha (0.6f), c, hue.withAlpha (0.0f), c.translated (glowRadius, 0.0f), true);
        halo.addColour (0.45, hue.withAlpha (0.22f));
        g.setGradientFill (halo);
        g.fillEllipse (Rectangle<float> (glowRadius * 2, glowRadius * 2).withCentre (c));
    }
    // Unlit glass is the hue darkened and desaturated; lit glass keeps the hue, its centre fading
    // almost to white.
    const auto glass = lit ? hue : hue.darker (2.2f).withMultipliedSaturation (0.7f);
    ColourGradient body (lit ? glass.interpolatedWith (Colours::white, 0.9f) : glass.brighter (0.6f), c,
                         lit ? glass.darker (0.2f) : glass.darker (0.8f), c.translated (r, 0.0f), true);
    body.addColour (0.45, lit ? glass.interpolatedWith (Colours::white, 0.35f) : glass);
    g.setGradientFill (body);
    g.fillEllipse (lens);

    // Facets: an outer ring of wedges and an inner ring, alternately catching
    // the light, around a flat table in the middle.
    constexpr int n = 12;
    for (int ring = 0; ring < 2; ++ring)
    {
        // Outer ring spans 0.62 r to r, inner ring 0.30 r to 0.62 r; inside 0.30 r the plain body
        // shows as the table.
        const float r0 = ring == 0 ? r * 0.62f : r * 0.30f;
        const float r1 = ring == 0 ? r : r * 0.62f;
        for (int i = 0; i < n; ++i)
        {
            // Each wedge covers 30 degrees; the inner ring is turned by half a wedge (15 degrees),
            // so its joins fall mid-wedge of the outer ring.
            const float a0 = juce::MathConstants<float>::twoPi * ((float) i + 0.5f * (float) ring) / n;
            const float a1 = a0 + juce::MathConstants<float>::twoPi / n;
            juce::Path facet;
            // Angles run clockwise from straight up on screen, hence x from sin and y from minus
            // cos.
            facet.startNewSubPath (c.x + std::sin (a0) * r0, c.y - std::cos (a0) * r0);
            facet.lineTo (c.x + std::sin (a0) * r1, c.y - std::cos (a0) * r1);
            facet.lineTo (c.x + std::sin (a1) * r1, c.y - std::cos (a1) * r1);
            facet.lineTo (c.x + std::sin (a1) * r0, c.y - std::cos (a1) * r0);
            facet.closeSubPath();
            const float mid = 0.5f * (a0 + a1);
            // facing is 1 for a wedge whose middle points up and left (mid at -45 degrees) and 0
            // for the opposite one, matching the highlight's side.
            const float facing = 0.5f + 0.5f * std::cos (mid + juce::MathConstants<float>::pi * 0.25f);
            const bool even = (i % 2) == 0;
            // Even wedges lighten, odd ones darken: a lit even wedge facing the light gets white
            // at 0.10 + 0.22 = 0.32 alpha, one facing away 0.10.
            g.setColour ((even ? Colours::white : Colours::black)
                             .withAlpha ((lit ? 0.10f : 0.06f) + (even ? 0.22f : 0.08f) * facing));
            g.fillPath (facet);
            g.setColour (Colours::black.withAlpha (lit ? 0.12f : 0.2f));
            g.strokePath (facet, juce::PathStrokeType (0.4f));
        }
    }
    g.setColour (Colours::white.withAlpha (lit ? 0.8f : 0.5f));
    g.fillEllipse (Rectangle<float> (r * 0.5f, r * 0.3f).withCentre (c.translated (-r * 0.38f, -r * 0.48f)));
    g.setColour (Colours::black.withAlpha (0.6f));
    g.drawEllipse (lens, 0.7f);
}

void drawSegment (juce::Graphics& g, Rectangle<float> area, float level, juce::Colour hue)
{
    // Level 0 shows the dark off colour, 1 the full hue, 0.5 the colour halfway between.
    const auto off = hue.darker (2.4f).withMultipliedSaturation (0.6f);
    const auto on = hue;
    const auto base = off.interpolatedWith (on, level);
    ColourGradient body (base.interpolatedWith (Colours::white, 0.35f * level), area.getTopLeft(),
                         base.darker (0.25f), area.getBottomLeft(), false);
    g.setGradientFill (body);
    g.fillRect (area);
    // A thin light line at the top of each segment: the glass catching light.
    g.setColour (Colours::white.withAlpha (0.10f + 0.25f * level));
    // A 0.6 px line whose white rises from 10 percent when dark to 35 percent at full level.
    g.fillRect (area.withHeight (0.6f));
}
} // namespace led
