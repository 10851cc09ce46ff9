/*
 * Draws rotary knobs and the scales printed around them. angleOfFrame maps a frame index to a turn
 * angle, and direction turns an angle into a unit vector measured clockwise from straight up; the
 * knob drawers, drawScale and drawDotScale all use them, so a pointer drawn for frame i of a count
 * lines up with tick or dot i of the same count. Each knob is built in layers: shadow, body,
 * details that turn with the angle, then highlights that stay at the upper left whatever the
 * angle.
 */
#include "Knob.h"
#include "Hardware.h"
#include "Texture.h"
#include <cmath>

namespace knob
{
using juce::ColourGradient;
namespace Colours = juce::Colours;
using juce::MathConstants;
using juce::Path;
using juce::PathStrokeType;
using juce::Rectangle;

float angleOfFrame (int index, int count)
{
    const float t = count > 1 ? (float) index / (float) (count - 1) : 0.0f;
    // t runs from 0 to 1, so angles go from -sweepDegrees / 2 to +sweepDegrees / 2 and the middle
    // frame points straight up: index 1 of 3 gives t 0.5 and angle 0. A count of 1 or less gives
    // the start angle.
    return juce::degreesToRadians (-0.5f * sweepDegrees + t * sweepDegrees);
}

Point<float> direction (float angle)
{
    // Angle 0 gives (0, -1), straight up, and positive angles turn clockwise on a y-down screen:
    // π/2 gives (1, 0), pointing right.
    return { std::sin (angle), -std::cos (angle) };
}

namespace
{
Rectangle<float> circle (Point<float> c, float r) { return Rectangle<float> (r * 2, r * 2).withCentre (c); }

// Anisotropic sheen of a machined, concentrically brushed top: two bright
// lobes facing the light, drawn as thin wedges (no conic gradient needed).
void brushedDisc (Graphics& g, Point<float> c, float r, Colour metal)
{
    constexpr int wedges = 180;
    const float lightAngle = -MathConstants<float>::pi * 0.75f; // towards the upper left
    for (int i = 0; i < wedges; ++i)
    {
        const float a0 = (float) i / wedges * MathConstants<float>::twoPi;
        // The extra 0.01 radian makes each of the 180 two-degree wedges overlap the next, so
        // anti-aliased edges leave no thin gaps between them.
        const float a1 = (float) (i + 1) / wedges * MathConstants<float>::twoPi + 0.01f;
        const float mid = 0.5f * (a0 + a1);
        // abs before the power gives two bright lobes, one towards the light and one opposite, and
        // the 8th power keeps them narrow. facing sets the base shade: darker (0.2) towards the
        // light, darker (0.45) away from it.
        const float s = std::pow (std::abs (std::cos (mid - lightAngle)), 8.0f);
        const float facing = 0.5f + 0.5f * std::cos (mid - lightAngle);
        auto colour = metal.darker (0.45f - 0.25f * facing).interpolatedWith (Colours::white, 0.75f * s);
        Path wedge;
        wedge.startNewSubPath (c);
        // a0 and a1 are measured from the x axis, as for cos and sin, while addCentredArc counts
        // clockwise from 12 o'clock; adding a quarter turn converts one to the other.
        wedge.addCentredArc (c.x, c.y, r, r, 0.0f, a0 + MathConstants<float>::halfPi,
                             a1 + MathConstants<float>::halfPi);
        wedge.closeSubPath();
        g.setColour (colour);
        g.fillPath (wedge);
    }
    // Fine concentric rings from the lathe.
    for (float rr = r * 0.15f; rr < r; rr += 1.1f)
    {
        // Ring colour flips between white and black as (int) (rr × 7) changes parity, breaking up
        // the even 1.1 spacing; each ring is only 5 % opaque.
        g.setColour ((((int) (rr * 7.0f)) % 2 == 0 ? Colours::white : Colours::black).withAlpha (0.05f));
        g.drawEllipse (circle (c, rr), 0.5f);
    }
}
} // namespace

void drawSkirted (Graphics& g, Point<float> c, float angle, const SkirtedStyle& st)
{
    const auto dir = direction (angle);
    // outer is never less than the knurled side's radius, so the shadow still has the right size
    // when skirtRadius is 0.
    const float outer = juce::jmax (st.skirtRadius, st.capRadius + 2.5f);

    // Shadow on the panel.
    Path silhouette;
    silhouette.addEllipse (circle (c, outer));
    // Shadow grows with shadowOffset: 5 gives blur 10 and offset (3, 5).
    texture::shadow (g, silhouette, Colours::black.withAlpha (0.75f), (int) (st.shadowOffset * 1.6f + 2.0f),
                     { (int) std::round (st.shadowOffset * 0.6f), (int) std::round (st.shadowOffset) });

    if (st.skirtRadius > 0.0f)
    {
        // Skirt: a shallow cone, lit from the upper left.
        ColourGradient skirt (st.body.brighter (0.55f), c.translated (-outer * 0.7f, -outer * 0.7f),
                              st.body.darker (0.6f), c.translated (outer * 0.7f, outer * 0.8f), false);
        g.setGradientFill (skirt);
        g.fillEllipse (circle (c, st.skirtRadius));
        g.setColour (Colours::black.withAlpha (0.6f));
        g.drawEllipse (circle (c, st.skirtRadius - 0.3f), 0.7f);

        // Edge highlight of the skirt's rim on the lit side.
        ColourGradient rim (Colours::white.withAlpha (0.35f), c.translated (-outer, -outer),
                            Colours::transparentWhite, c, false);
        g.setGradientFill (rim);
        g.drawEllipse (circle (c, st.skirtRadius - 1.2f), 0.9f);

        if (st.pointerOnSkirt)
        {
            Path line;
            // Starts at capRadius + 3.2, just past the knurled side that ends at capRadius + 2.4,
            // so the skirt line stays off the side.
            line.startNewSubPath (c + dir * (st.capRadius + 3.2f));
            line.lineTo (c + dir * (st.skirtRadius - 1.6f));
            g.setColour (st.pointer);
            g.strokePath (line, PathStrokeType (st.pointerWidth, PathStrokeType::curved, PathStrokeType::rounded));
        }
    }

    // Knurled side of the top: ridges that turn with the knob.
    const float sideR = st.capRadius + 2.4f;
    Path side;
    side.addEllipse (circle (c, sideR));
    texture::shadow (g, side, Colours::black.withAlpha (0.8f), 3, { 1, 2 });
    ColourGradient sideShade (st.body.brighter (0.35f), c.translated (-sideR, -sideR),
                              st.body.darker (0.5f), c.translated (sideR, sideR), false);
    g.setGradientFill (sideShade);
    g.fillPath (side);
    for (int i = 0; i < st.knurls; ++i)
    {
        // Ridge positions start from angle, so they turn with the knob.
        const float a = angle + (float) i * MathConstants<float>::twoPi / (float) st.knurls;
        const auto d = direction (a);
        // Dot product with the upper-left direction (-0.7, -0.7): a ridge pointing up and left
        // gets about 0.99 and one pointing down and right about 0, wherever the turn leaves it.
        const float lit = 0.5f + 0.5f * (d.x * -0.7f + d.y * -0.7f);
        Path ridge;
        ridge.startNewSubPath (c + d * (st.capRadius - 0.2f));
        ridge.lineTo (c + d * (sideR - 0.2f));
        g.setColour (Colours::white.withAlpha (0.10f + 0.35f * lit));
        g.strokePath (ridge, PathStrokeType (0.9f));
    }

    // Top face.
    if (st.metalCap)
    {
        // The brushed sheen ignores angle, so its lobes stay towards the light while the knob
        // turns.
        brushedDisc (g, c, st.capRadius, st.metal);
    }
    else
    {
        ColourGradient top (st.cap.brighter (0.9f), c.translated (-st.capRadius * 0.7f, -st.capRadius * 0.8f),
                            st.cap.darker (0.4f), c.translated (st.capRadius * 0.6f, st.capRadius * 0.8f), true);
        top.addColour (0.35, st.cap.brighter (0.25f));
        g.setGradientFill (top);
        g.fillEllipse (circle (c, st.capRadius));
    }
    // A soft bevel around the top.
    ColourGradient bevel (Colours::white.withAlpha (0.45f), c.translated (-st.capRadius, -st.capRadius),
                          Colours::black.withAlpha (0.5f), c.translated (st.capRadius, st.capRadius), false);
    g.setGradientFill (bevel);
    g.drawEllipse (circle (c, st.capRadius - 0.5f), 1.0f);

    // Pointer line across the top.
    Path pointer;
    // Pointer from 30 % of the cap radius to 2 units short of the rim; the dark copy shifted down
    // and right is drawn first as its shadow.
    pointer.startNewSubPath (c + dir * (st.capRadius * 0.30f));
    pointer.lineTo (c + dir * (st.capRadius - 2.0f));
    const auto stroke = PathStrokeType (st.pointerWidth, PathStrokeType::curved, PathStrokeType::rounded);
    g.setColour (Colours::black.withAlpha (0.35f));
    g.strokePath (pointer, stroke, juce::AffineTransform::translation (0.4f, 0.6f));
    g.setColour (st.capPointer);
    g.strokePath (pointer, stroke);
}

void drawChickenHead (Graphics& g, Point<float> c, float angle, const ChickenHeadStyle& st)
{
    // Rotate about the origin, then move to c: the body is built around (0, 0) pointing up, and
    // this places it at any angle in step with direction (angle).
    const auto rot = juce::AffineTransform::rotation (angle, 0.0f, 0.0f).translated (c);

    // Round base under the pointer.
    Path base;
    base.addEllipse (circle (c, st.hubRadius + 4.0f));
    texture::shadow (g, base, Colours::black.withAlpha (0.75f), 3, { 1, 2 });
    const float br = st.hubRadius + 4.0f;
    ColourGradient baseShade (st.body.darker (0.05f), c.translated (-br * 0.7f, -br * 0.7f),
                              st.body.darker (0.7f), c.translated (br * 0.7f, br * 0.8f), false);
    g.setGradientFill (baseShade);
    g.fillPath (base);
    g.setColour (Colours::black.withAlpha (0.4f));
    g.strokePath (base, PathStrokeType (0.6f));

    // The pointer body in its own coordinates, pointing up: a long tapered
    // nose, widest just behind the centre, with a rounded tail.
    const float L = st.length;
    const float w = st.hubRadius * 0.78f;
    const float tail = st.hubRadius * 1.05f;
    Path body;
    body.startNewSubPath (0.0f, -L);
    // The outline runs from the tip at (0, -L) down the right side to the widest point w just
    // below the centre, round the tail at y = tail, and back up the left side.
    body.cubicTo (2.2f, -L, w * 0.55f, -L * 0.55f, w, 1.0f);
    body.cubicTo (w * 1.05f, tail * 0.7f, w * 0.6f, tail, 0.0f, tail);
    body.cubicTo (-w * 0.6f, tail, -w * 1.05f, tail * 0.7f, -w, 1.0f);
    body.cubicTo (-w * 0.55f, -L * 0.55f, -2.2f, -L, 0.0f, -L);
    body.closeSubPath();
    body.applyTransform (rot);

    texture::shadow (g, body, Colours::black.withAlpha (0.8f), 3, { 2, 3 });

    // Moulded body, lit from the upper left whatever the knob's angle.
    ColourGradient shade (st.body.brighter (0.35f), c.translated (-L * 0.6f, -L * 0.6f),
                          st.body.darker (0.5f), c.translated (L * 0.6f, L * 0.7f), false);
    shade.addColour (0.45, st.body);
    g.setGradientFill (shade);
    g.fillPath (body);

    // The crest along the pointer: its flank towards the light is bright,
    // the other shaded.
    const auto d = direction (angle);
    // Works out to 0.7 × (d.y - d.x). Pointing up, d is (0, -1) and the value is -0.7, so the left
    // flank, facing the upper-left light, is lit; pointing down gives +0.7 and the right flank,
    // now on the screen's left, is lit.
    const float lightSide = juce::jlimit (-1.0f, 1.0f, (-d.y * -0.7f) + (d.x * -0.7f)); // > 0: right flank lit
    {
        Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (body);
        Path flankR, flankL;
        // Each half-rectangle is 1.2 w wide and runs tip to tail in body coordinates; the clip to
        // the body trims them to its outline.
        flankR.addRectangle (0.0f, -L, w * 1.2f, L + tail);
        flankL.addRectangle (-w * 1.2f, -L, w * 1.2f, L + tail);
        // The lit flank's alpha runs 0.18 to 0.36 and the shaded one's 0.12 to 0.30, both rising
        // as the pointer turns further across the light.
        g.setColour (Colours::white.withAlpha (0.18f + 0.18f * juce::jmax (0.0f, lightSide)));
        g.fillPath (lightSide > 0.0f ? flankR : flankL, rot);
        g.setColour (Colours::black.withAlpha (0.12f + 0.18f * std::abs (lightSide)));
        g.fillPath (lightSide > 0.0f ? flankL : flankR, rot);
    }

    // Inlaid line from the middle to the tip.
    Path line;
    // The line starts just past the centre and stops 3 units short of the tip, drawn with the
    // body's rotation.
    line.startNewSubPath (0.0f, -st.hubRadius * 0.15f);
    line.lineTo (0.0f, -L + 3.0f);
    g.setColour (st.line);
    g.strokePath (line, PathStrokeType (1.7f, PathStrokeType::curved, PathStrokeType::rounded), rot);

    // Gloss spot on the widest part, and a fine outline.
    ColourGradient gloss (Colours::white.withAlpha (0.6f), c.translated (-3.0f, -3.0f),
                          Colours::transparentWhite, c.translated (3.0f, 3.0f), true);
    // The gloss is in screen coordinates, not rotated, so it stays up and left of the hub at any
    // angle.
    g.setGradientFill (gloss);
    g.fillEllipse (circle (c.translated (-2.5f, -2.5f), 3.5f));
    g.setColour (Colours::black.withAlpha (0.45f));
    g.strokePath (body, PathStrokeType (0.6f));
}

void drawScale (Graphics& g, Point<float> c, float r0, float r1, int ticks, Colour colour, float thickness)
{
    g.setColour (colour);
    for (int i = 0; i < ticks; ++i)
    {
        const auto d = direction (angleOfFrame (i, ticks));
        // End ticks are 1.5 longer and 1.4 times as thick as the others, marking the limits of
        // travel.
        const bool end = (i == 0 || i == ticks - 1);
        Path tick;
        tick.startNewSubPath (c + d * r0);
        tick.lineTo (c + d * (end ? r1 + 1.5f : r1));
        g.strokePath (tick, PathStrokeType (end ? thickness * 1.4f : thickness, PathStrokeType::curved,
                                            PathStrokeType::rounded));
    }
}

void drawDotScale (Graphics& g, Point<float> c, float radius, int dots, Colour colour, float dotRadius)
{
    g.setColour (colour);
    for (int i = 0; i < dots; ++i)
    {
        // The same angles as the knob frames, so dot i sits where frame i of the same count
        // points; end dots are 1.4 times the size.
        const auto p = c + direction (angleOfFrame (i, dots)) * radius;
        const bool end = (i == 0 || i == dots - 1);
        g.fillEllipse (circle (p, end ? dotRadius * 1.4f : dotRadius));
    }
}
} // namespace knob
