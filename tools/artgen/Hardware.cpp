/*
 * Draws small metal parts, each built from one or two Paths that are passed to texture::shadow and
 * then filled or stroked with gradients running from the upper left to the lower right, so all
 * share one light. The functions keep no state; the caller picks positions and drawing order. In
 * well and recess, depth scales every alpha and darkening, so larger values give a deeper look.
 * hexNut blends its facet colours with the header's mix.
 */
#include "Hardware.h"
#include "Texture.h"
#include <cmath>

namespace hardware
{
using juce::ColourGradient;
namespace Colours = juce::Colours;
using juce::MathConstants;
using juce::Path;
using juce::Rectangle;

void screw (Graphics& g, Point<float> centre, float radius, float angle)
{
    Path head;
    head.addEllipse (Rectangle<float> (radius * 2, radius * 2).withCentre (centre));
    // The shadow radius grows with the head: radius 4.6 gives ceil (2.76) = 3.
    texture::shadow (g, head, Colours::black.withAlpha (0.55f), (int) std::ceil (radius * 0.6f), { 1, 1 });

    // Radial gradient: its bright centre sits up and left of the middle and it fades to dark
    // toward the lower right.
    ColourGradient metal (Colour (0xffeeeeee), centre.translated (-radius * 0.6f, -radius * 0.6f),
                          Colour (0xff5a5a5a), centre.translated (radius * 0.8f, radius * 0.9f), true);
    metal.addColour (0.5, Colour (0xffaaaaaa));
    g.setGradientFill (metal);
    g.fillPath (head);
    g.setColour (Colours::black.withAlpha (0.45f));
    g.strokePath (head, juce::PathStrokeType (radius * 0.12f));

    // The cross, with a light lower edge (a slot is a groove).
    for (int i = 0; i < 2; ++i)
    {
        // The second pass turns the slot by a quarter turn, making the cross.
        const float a = angle + (float) i * MathConstants<float>::halfPi;
        const Point<float> d (std::cos (a) * radius * 0.68f, std::sin (a) * radius * 0.68f);
        Path slot;
        slot.startNewSubPath (centre - d);
        slot.lineTo (centre + d);
        // The light stroke is slightly wider and shifted down and right, and the dark one is drawn
        // over it, so only a thin light edge shows on the lower side of each slot.
        g.setColour (Colours::white.withAlpha (0.45f));
        g.strokePath (slot, juce::PathStrokeType (radius * 0.26f, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded),
                      juce::AffineTransform::translation (0.35f, 0.45f));
        g.setColour (Colour (0xff2a2a2a));
        g.strokePath (slot, juce::PathStrokeType (radius * 0.24f, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));
    }
}

void bezelRing (Graphics& g, Point<float> centre, float outerRadius, float innerRadius)
{
    Path ring;
    ring.addEllipse (Rectangle<float> (outerRadius * 2, outerRadius * 2).withCentre (centre));
    // The shadow is made while the path still holds only the outer disc, so it is cast by the
    // whole ring rather than by a ring-shaped outline.
    texture::shadow (g, ring, Colours::black.withAlpha (0.6f), 2, { 1, 1 });
    ring.addEllipse (Rectangle<float> (innerRadius * 2, innerRadius * 2).withCentre (centre));
    // With even-odd filling the inner ellipse becomes the hole.
    ring.setUsingNonZeroWinding (false);

    ColourGradient chrome (Colour (0xfff4f4f4), centre.translated (-outerRadius, -outerRadius),
                           Colour (0xff3c3c3c), centre.translated (outerRadius, outerRadius), false);
    // Close stops at 0.45 and 0.55 put a sharp light-to-dark break across the diagonal.
    chrome.addColour (0.45, Colour (0xffb8b8b8));
    chrome.addColour (0.55, Colour (0xff7a7a7a));
    g.setGradientFill (chrome);
    g.fillPath (ring);

    // Inner edge: dark where it falls away from the light.
    Path inner;
    inner.addEllipse (Rectangle<float> (innerRadius * 2, innerRadius * 2).withCentre (centre));
    ColourGradient edge (Colour (0xff202020), centre.translated (-innerRadius, -innerRadius),
                         Colour (0xffe0e0e0), centre.translated (innerRadius, innerRadius), false);
    g.setGradientFill (edge);
    g.strokePath (inner, juce::PathStrokeType (0.8f));
}

void well (Graphics& g, Point<float> centre, float radius, Colour panel, float depth)
{
    const auto area = Rectangle<float> (radius * 2, radius * 2).withCentre (centre);
    // Darker at the upper left and lighter at the lower right, the reverse of a raised part, so
    // the disc reads as a hollow.
    ColourGradient inside (panel.darker (0.35f * depth), area.getTopLeft(),
                           panel.brighter (0.10f * depth), area.getBottomRight(), false);
    g.setGradientFill (inside);
    g.fillEllipse (area);

    // Rim: shaded on the upper left, caught by the light on the lower right.
    ColourGradient rim (Colours::black.withAlpha (0.55f * depth), area.getTopLeft(),
                        Colours::white.withAlpha (0.45f * depth), area.getBottomRight(), false);
    g.setGradientFill (rim);
    g.drawEllipse (area.reduced (0.6f), 1.2f);
}

void recess (Graphics& g, Rectangle<float> area, float corner, Colour inside, float depth)
{
    g.setColour (inside);
    g.fillRoundedRectangle (area, corner);

    // Inner shadow along the top and left edges.
    {
        Graphics::ScopedSaveState state (g);
        Path clip;
        clip.addRoundedRectangle (area, corner);
        g.reduceClipRegion (clip);
        Path outside;
        // A frame: a rectangle 20 larger all round with the rounded recess cut out by even-odd
        // filling. Its shadow, offset (1, 2) and clipped to the recess, lands only inside the top
        // and left edges.
        outside.addRectangle (area.expanded (20.0f));
        outside.addRoundedRectangle (area, corner);
        outside.setUsingNonZeroWinding (false);
        texture::shadow (g, outside, Colours::black.withAlpha (0.75f * depth), 4, { 1, 2 });
    }

    ColourGradient rim (Colours::black.withAlpha (0.7f * depth), area.getTopLeft(),
                        Colours::white.withAlpha (0.35f * depth), area.getBottomRight(), false);
    g.setGradientFill (rim);
    // The rim sits just outside the recess, dark at the top-left and light at the bottom-right.
    g.drawRoundedRectangle (area.expanded (0.5f), corner + 0.5f, 1.0f);
}

void plate (Graphics& g, Rectangle<float> area, float corner, Colour face, float bevel)
{
    Path p;
    p.addRoundedRectangle (area, corner);
    texture::shadow (g, p, Colours::black.withAlpha (0.6f), 4, { 1, 2 });

    // Opposite of recess: light at the upper left and darker toward the lower right, so the plate
    // looks raised.
    ColourGradient body (face.brighter (0.18f), area.getTopLeft(), face.darker (0.25f),
                         area.getBottomRight(), false);
    g.setGradientFill (body);
    g.fillPath (p);

    ColourGradient edge (Colours::white.withAlpha (0.55f), area.getTopLeft(),
                         Colours::black.withAlpha (0.55f), area.getBottomRight(), false);
    g.setGradientFill (edge);
    // bevel is the stroke width and the stroke is centred on the outline, so half of it lies
    // outside area.
    g.strokePath (p, juce::PathStrokeType (bevel), juce::AffineTransform());
}

void hexNut (Graphics& g, Point<float> centre, float radius, float angle, Colour metal)
{
    Path hex;
    for (int i = 0; i < 6; ++i)
    {
        // Corners every 60 degrees starting from angle; angle 0 puts the first one directly right
        // of the centre.
        const float a = angle + (float) i * MathConstants<float>::twoPi / 6.0f;
        const Point<float> p (centre.x + std::cos (a) * radius, centre.y + std::sin (a) * radius);
        if (i == 0)
            hex.startNewSubPath (p);
        else
            hex.lineTo (p);
    }
    hex.closeSubPath();
    texture::shadow (g, hex, Colours::black.withAlpha (0.6f), 3, { 1, 2 });

    g.setColour (metal.darker (0.2f));
    g.fillPath (hex);

    // Each flat face catches a different amount of light.
    for (int i = 0; i < 6; ++i)
    {
        const float a0 = angle + (float) i * MathConstants<float>::twoPi / 6.0f;
        const float a1 = a0 + MathConstants<float>::twoPi / 6.0f;
        const float mid = (a0 + a1) * 0.5f;
        // Peaks for a facet whose middle points at 1.25π, which on a y-down screen is the upper
        // left: light is 1 there and 0 on the opposite facet.
        const float light = 0.5f + 0.5f * std::cos (mid - MathConstants<float>::pi * 1.25f);
        Path facet;
        facet.startNewSubPath (centre.x + std::cos (a0) * radius, centre.y + std::sin (a0) * radius);
        facet.lineTo (centre.x + std::cos (a1) * radius, centre.y + std::sin (a1) * radius);
        // Each facet is a trapezoid from the outer edge in to 0.78 of the radius.
        facet.lineTo (centre.x + std::cos (a1) * radius * 0.78f, centre.y + std::sin (a1) * radius * 0.78f);
        facet.lineTo (centre.x + std::cos (a0) * radius * 0.78f, centre.y + std::sin (a0) * radius * 0.78f);
        facet.closeSubPath();
        g.setColour (mix (metal.darker (0.9f), metal.brighter (0.8f), light));
        g.fillPath (facet);
    }
    ColourGradient top (metal.brighter (0.5f), centre.translated (-radius, -radius),
                        metal.darker (0.4f), centre.translated (radius, radius), false);
    g.setGradientFill (top);
    // Diameter 1.56 × radius gives a disc of radius 0.78, reaching the inner corners of the
    // facets.
    g.fillEllipse (Rectangle<float> (radius * 1.56f, radius * 1.56f).withCentre (centre));
    g.setColour (Colours::black.withAlpha (0.5f));
    g.strokePath (hex, juce::PathStrokeType (0.6f));
}

void jackWithCable (Graphics& g, Point<float> socket, bool onLeftSide, Point<float> cableEnd,
                    Colour cable)
{
    // -1 on the left and +1 on the right; every horizontal offset of the cable is multiplied by
    // it.
    const float dir = onLeftSide ? -1.0f : 1.0f;

    // The cable: a thick curve with a highlight along its top.
    const Point<float> plugEnd (socket.x + dir * 34.0f, socket.y);
    Path wire;
    wire.startNewSubPath (plugEnd);
    // The first control point, 26 further outward, makes the cable leave the plug horizontally;
    // the second, 60 above cableEnd, brings it down into cableEnd from above.
    wire.cubicTo (plugEnd.translated (dir * 26.0f, 0.0f), cableEnd.translated (0.0f, -60.0f), cableEnd);
    // The shadow is taken from the outline of the 7-wide stroke, since the wire path is an open
    // curve.
    texture::shadow (g, [&] { Path p; juce::PathStrokeType (7.0f).createStrokedPath (p, wire); return p; }(),
                     Colours::black.withAlpha (0.7f), 5, { 3, 4 });
    g.setColour (cable);
    g.strokePath (wire, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (cable.brighter (0.9f).withAlpha (0.5f));
    // A thin lighter line shifted up and left runs along the lit top of the cable.
    g.strokePath (wire, juce::PathStrokeType (1.6f), juce::AffineTransform::translation (-1.0f, -1.6f));

    // The plug: strain relief, barrel, then the socket nut on the enclosure.
    auto barrel = Rectangle<float> (onLeftSide ? socket.x - 30.0f : socket.x + 4.0f, socket.y - 6.5f, 26.0f, 13.0f);
    // The barrel spans 4 to 30 units from the socket and the relief 29 to 36, overlapping the
    // barrel's outer end by 1; plugEnd at 34 lies inside the relief.
    auto relief = Rectangle<float> (onLeftSide ? socket.x - 36.0f : socket.x + 29.0f, socket.y - 4.5f, 7.0f, 9.0f);
    Path body;
    body.addRoundedRectangle (barrel, 2.5f);
    texture::shadow (g, body, Colours::black.withAlpha (0.7f), 4, { 2, 3 });
    g.setColour (cable.darker (0.3f));
    // The relief is drawn before the barrel, so the barrel covers their 1-unit overlap.
    g.fillRoundedRectangle (relief, 2.0f);
    ColourGradient metal (Colour (0xffdadada), barrel.getTopLeft(), Colour (0xff4a4a4a), barrel.getBottomLeft(), false);
    metal.addColour (0.3, Colour (0xfff8f8f8));
    g.setGradientFill (metal);
    g.fillPath (body);
    g.setColour (Colours::black.withAlpha (0.35f));
    // Four grooves at fifths of the barrel's width.
    for (int i = 1; i < 5; ++i)
    {
        const float x = barrel.getX() + barrel.getWidth() * (float) i / 5.0f;
        g.drawLine (x, barrel.getY() + 1.0f, x, barrel.getBottom() - 1.0f, 0.6f);
    }
    // The nut is 5 wide against the socket and 18 tall; drawn last, it covers the first unit of
    // the barrel, which starts 4 from the socket.
    auto nut = Rectangle<float> (onLeftSide ? socket.x - 5.0f : socket.x, socket.y - 9.0f, 5.0f, 18.0f);
    ColourGradient nutMetal (Colour (0xffb0b0b0), nut.getTopLeft(), Colour (0xff3a3a3a), nut.getBottomLeft(), false);
    g.setGradientFill (nutMetal);
    g.fillRect (nut);
}
} // namespace hardware
