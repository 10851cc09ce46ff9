/*
 * Paints a pedal's enclosure and the floor under it in layers, each drawn over the one before.
 * draw builds one rounded-rectangle path and reuses it for the shadows, the paint gradient, the
 * clip that keeps finish, sheen, the caller's face and the bevel inside the box, and the final
 * outline; the screws go on last, outside that clip. drawFloor fills its area with a radial base
 * gradient, adds a pattern chosen by Floor and ends with a vignette over everything. Both pass
 * their seed on to the texture calls.
 */
#include "Enclosure.h"
#include "Hardware.h"
#include "Texture.h"
#include <cmath>

namespace enclosure
{
using juce::Colour;
using juce::ColourGradient;
namespace Colours = juce::Colours;
using juce::Graphics;
using juce::Path;
using juce::Rectangle;

void draw (Graphics& g, Rectangle<float> area, const Style& st, const std::function<void (Graphics&)>& face)
{
    Path box;
    box.addRoundedRectangle (area, st.corner);

    // Contact shadow close by, and a wide soft one.
    texture::shadow (g, box, Colours::black.withAlpha (0.55f), 18, { 4, 14 });
    // The shadows go down first so the paint fill below covers whatever they put inside the box
    // outline.
    texture::shadow (g, box, Colours::black.withAlpha (0.85f), 5, { 1, 4 });

    // Three stops on the diagonal: slightly brightened paint at the top-left corner, plain paint
    // 45 % of the way along, and paintShade at the bottom-right.
    ColourGradient paint (st.paint.brighter (0.12f), area.getTopLeft(), st.paintShade, area.getBottomRight(), false);
    paint.addColour (0.45, st.paint);
    g.setGradientFill (paint);
    g.fillPath (box);

    {
        // The clip is restored at the closing brace; until then everything, the face callback
        // included, is limited to the box shape, so artwork can't spill past the rounded corners.
        Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (box);
        const auto bounds = area.toNearestInt();
        switch (st.finish)
        {
            // Smooth uses the same grain call as speckled at 40 % strength, so 0.08 becomes 0.032.
            case Finish::smooth:   texture::grain (g, bounds, st.finishStrength * 0.4f, st.seed); break;
            case Finish::speckled: texture::grain (g, bounds, st.finishStrength, st.seed); break;
            case Finish::hammered: texture::hammered (g, bounds, st.finishStrength, st.seed); break;
            case Finish::sparkle:
            {
                texture::grain (g, bounds, st.finishStrength * 0.5f, st.seed);
                // A separate generator seeded from st.seed, so the dot positions depend only on
                // the style's seed.
                juce::Random r (st.seed + 7);
                // One dot per 45 square units of face: a 200 by 300 box gets (int) (60000 / 45) =
                // 1333 dots.
                for (int i = 0; i < (int) (area.getWidth() * area.getHeight() / 45.0f); ++i)
                {
                    const juce::Point<float> p (area.getX() + r.nextFloat() * area.getWidth(),
                                                area.getY() + r.nextFloat() * area.getHeight());
                    // The product of two uniform numbers leans towards 0, so most dots sit near
                    // 0.15 alpha and few reach the 0.65 maximum.
                    g.setColour (Colours::white.withAlpha (0.15f + 0.5f * r.nextFloat() * r.nextFloat()));
                    g.fillEllipse (Rectangle<float> (0.6f, 0.6f).withCentre (p));
                }
                break;
            }
        }

        // A broad soft reflection across the upper left of the face.
        ColourGradient sheen (Colours::white.withAlpha (0.10f), area.getTopLeft(),
                              Colours::transparentWhite, area.getTopLeft().translated (area.getWidth() * 0.6f, area.getHeight() * 0.45f), false);
        g.setGradientFill (sheen);
        g.fillRect (area);

        // The face is drawn after finish and sheen so the printing sits on top of them, and before
        // the bevel so the edge shading also covers printing that reaches the rim.
        if (face)
            face (g);

        // The rounded edge of the box: lit on top and left, shaded below and right.
        const float b = st.bevel;
        Path inner;
        // The inner corner shrinks by the bevel so the band keeps a roughly even width: corner 16
        // and bevel 5 give 11, and jmax holds it at 2 or more when the bevel is as large as the
        // corner.
        inner.addRoundedRectangle (area.reduced (b), juce::jmax (2.0f, st.corner - b));
        Path band (box);
        band.addPath (inner);
        // Even-odd filling turns the inner shape into a hole, so only the band between it and the
        // box is painted.
        band.setUsingNonZeroWinding (false);
        ColourGradient edge (Colours::white.withAlpha (0.38f), area.getTopLeft(), Colours::black.withAlpha (0.45f),
                             area.getBottomRight(), false);
        // A transparent middle stop leaves the band lit near the top-left, clear along the
        // diagonal and shaded toward the bottom-right.
        edge.addColour (0.5, Colours::transparentBlack);
        g.setGradientFill (edge);
        g.fillPath (band);
        g.setColour (Colours::black.withAlpha (0.18f));
        g.strokePath (inner, juce::PathStrokeType (0.8f));
        g.setColour (Colours::white.withAlpha (0.25f));
        // The outline shifted down and right, still clipped to the box, leaves a thin light line
        // just inside the upper and left edges.
        g.strokePath (box, juce::PathStrokeType (1.2f), juce::AffineTransform::translation (0.6f, 0.8f));
    }
    // Drawn after the clip is restored, so this dark outline shows at full width, half of it
    // outside the box.
    g.setColour (Colours::black.withAlpha (0.75f));
    g.strokePath (box, juce::PathStrokeType (1.0f));

    if (st.screwInset > 0.0f)
    {
        const float i = st.screwInset;
        int n = 0;
        // Corners in order top-left, top-right, bottom-left, bottom-right; n gives each slot a
        // different angle: 0.3, 1.2, 2.1 and 3.0 radians.
        for (auto p : { area.getTopLeft().translated (i, i), area.getTopRight().translated (-i, i),
                        area.getBottomLeft().translated (i, -i), area.getBottomRight().translated (-i, -i) })
            hardware::screw (g, p, 4.6f, 0.3f + 0.9f * (float) n++);
    }
}

void drawFloor (Graphics& g, Rectangle<float> area, Floor kind, Colour tone, int seed)
{
    // Radial gradient centred 20 % of the height above the middle and reaching the top-left
    // corner, so the floor is lightest there and darker toward the edges.
    ColourGradient base (tone.brighter (0.15f), area.getCentre().translated (0.0f, -area.getHeight() * 0.2f),
                         tone.darker (0.5f), area.getTopLeft(), true);
    g.setGradientFill (base);
    g.fillRect (area);

    const auto bounds = area.toNearestInt();
    switch (kind)
    {
        case Floor::carpet:
            texture::grain (g, bounds, 0.22f, seed);
            texture::grain (g, bounds, 0.10f, seed + 1);
            break;
        case Floor::wood:
        {
            // Boards running across, with grain along them.
            texture::brushed (g, bounds, 0.16f, seed);
            // Seams every 92 units, the first 38 below the top: an area from y 0 to 200 gets seams
            // at 38 and 130, each a dark line with a faint light one under it.
            for (float y = area.getY() + 38.0f; y < area.getBottom(); y += 92.0f)
            {
                g.setColour (Colours::black.withAlpha (0.55f));
                g.fillRect (Rectangle<float> (area.getX(), y, area.getWidth(), 1.5f));
                g.setColour (Colours::white.withAlpha (0.07f));
                g.fillRect (Rectangle<float> (area.getX(), y + 1.5f, area.getWidth(), 1.0f));
            }
            break;
        }
        case Floor::treadPlate:
        {
            texture::grain (g, bounds, 0.10f, seed);
            // Raised diagonal bars in alternating directions.
            const float step = 22.0f;
            int row = 0;
            // Rows lie half a step apart and odd rows shift right by half a step; rows and columns
            // run one step past the area, so bars cut by the edges are still drawn.
            for (float y = area.getY() + 6.0f; y < area.getBottom() + step; y += step * 0.5f, ++row)
                for (float x = area.getX() + ((row % 2) ? step * 0.5f : 0.0f) - step; x < area.getRight() + step; x += step)
                {
                    // Adding 100 keeps the value positive before the int cast for the first column
                    // at x = area.getX() - step. Neighbouring bars alternate between +0.75 and
                    // -0.75 radians.
                    const bool leanRight = ((int) ((x - area.getX()) / step + 100) + row) % 2 == 0;
                    const float a = leanRight ? 0.75f : -0.75f;
                    Path bar;
                    bar.addRoundedRectangle (-7.0f, -1.8f, 14.0f, 3.6f, 1.8f);
                    bar.applyTransform (juce::AffineTransform::rotation (a).translated (x, y));
                    g.setColour (Colours::black.withAlpha (0.45f));
                    // The dark copy shifted down and right goes first, so the metal bar over it
                    // leaves shadow only on its lower-right side.
                    g.fillPath (bar, juce::AffineTransform::translation (0.8f, 1.2f));
                    ColourGradient metal (tone.brighter (0.9f), { x - 5.0f, y - 3.0f }, tone.darker (0.2f), { x + 5.0f, y + 3.0f }, false);
                    g.setGradientFill (metal);
                    g.fillPath (bar);
                }
            break;
        }
    }
    texture::vignette (g, area, 0.45f);
}
} // namespace enclosure
