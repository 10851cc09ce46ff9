/*
 * Paints top-down switch and button art with juce::Graphics: a footswitch, a toggle, a round push
 * button and a rectangular panel button. Each draws back to front (shadow, body, highlights,
 * outlines), so later layers cover earlier ones. A held or on flag changes sizes, offsets and
 * shades instead of choosing a different drawing. chromeDisc gives the metal parts a shared
 * gradient lit from the upper left, while shadows, nuts, bezels, lamps and lettering come from
 * helpers in other namespaces.
 */
#include "Switches.h"
#include "Hardware.h"
#include "Led.h"
#include "Lettering.h"
#include "Texture.h"
#include <cmath>

namespace switches
{
using juce::ColourGradient;
namespace Colours = juce::Colours;
using juce::Path;
using juce::PathStrokeType;
using juce::Rectangle;

namespace
{
// Square bounds of side 2r centred on c, for the ellipse calls; r 27 gives a 54 by 54 box.
Rectangle<float> circle (Point<float> c, float r) { return Rectangle<float> (r * 2, r * 2).withCentre (c); }

void chromeDisc (Graphics& g, Point<float> c, float r, Colour metal, bool domed)
{
    // Runs from bright at the upper left to dark at the lower right; with domed true it is radial
    // around the upper-left point, giving a rounded dome, otherwise linear for a flat disc.
    ColourGradient body (metal.brighter (0.9f), c.translated (-r * 0.6f, -r * 0.7f),
                         metal.darker (0.7f), c.translated (r * 0.7f, r * 0.8f), domed);
    // Extra stops at 45% and 70% add a mid-tone band before the dark edge.
    body.addColour (0.45, metal.brighter (0.15f));
    body.addColour (0.7, metal.darker (0.35f));
    g.setGradientFill (body);
    g.fillEllipse (circle (c, r));
    g.setColour (Colours::black.withAlpha (0.55f));
    g.drawEllipse (circle (c, r), 0.6f);
}
} // namespace

void drawFootswitch (Graphics& g, Point<float> c, bool held, Colour metal)
{
    // Washer under the nut.
    Path washer;
    washer.addEllipse (circle (c, 27.0f));
    texture::shadow (g, washer, Colours::black.withAlpha (0.7f), 4, { 2, 3 });
    // The washer is filled after its shadow, so only the shadow's part past the disc (offset 2, 3)
    // stays visible.
    chromeDisc (g, c, 27.0f, metal.darker (0.1f), false);
    g.setColour (Colours::black.withAlpha (0.25f));
    g.drawEllipse (circle (c, 24.5f), 0.6f);

    hardware::hexNut (g, c, 23.5f, juce::MathConstants<float>::pi / 6.0f, metal);

    // Threaded bushing: a dark ring with fine thread lines.
    g.setColour (Colour (0xff2a2a2a));
    g.fillEllipse (circle (c, 16.0f));
    // Thread rings at radii 14.4, 15.1 and 15.8; the loop stops before 16, the bushing's outer
    // edge.
    for (float r = 14.4f; r < 16.0f; r += 0.7f)
    {
        g.setColour (Colours::white.withAlpha (0.18f));
        g.drawEllipse (circle (c, r), 0.35f);
    }

    // Plunger: a polished dome that sinks when held.
    const float r = held ? 12.4f : 13.5f;
    // Held, the plunger shrinks from 13.5 to 12.4 and shifts 0.3 right and 0.7 down, so it reads
    // as pressed into the nut.
    const auto pc = c.translated (held ? 0.3f : 0.0f, held ? 0.7f : 0.0f);
    Path plunger;
    plunger.addEllipse (circle (pc, r));
    // Only the raised plunger casts a shadow.
    if (! held)
        texture::shadow (g, plunger, Colours::black.withAlpha (0.8f), 3, { 1, 2 });
    chromeDisc (g, pc, r, held ? metal.darker (0.35f) : metal, true);
    // Concentric turned rings on its top.
    for (float rr = 3.0f; rr < r - 1.0f; rr += 2.2f)
    {
        // Rings step 2.2 from radius 3 while below r - 1: up to 11.8 for the raised plunger (r
        // 13.5), but only to 9.6 when held (r 12.4).
        g.setColour (Colours::black.withAlpha (0.10f));
        g.drawEllipse (circle (pc, rr), 0.5f);
    }
    g.setColour (Colours::white.withAlpha (held ? 0.35f : 0.8f));
    // Specular highlight 0.8r wide and 0.45r tall, centred up and left of the plunger centre,
    // dimmer when held.
    g.fillEllipse (Rectangle<float> (r * 0.8f, r * 0.45f).withCentre (pc.translated (-r * 0.3f, -r * 0.45f)));
    if (held)
    {
        // The nut's inner edge shades the sunken plunger.
        ColourGradient rim (Colours::black.withAlpha (0.55f), pc.translated (-r, -r), Colours::transparentBlack,
                            pc, false);
        g.setGradientFill (rim);
        // The radial gradient runs from the plunger's top-left corner point to its centre; stroked
        // just inside the edge, it darkens the upper-left rim most.
        g.drawEllipse (circle (pc, r - 0.8f), 1.6f);
    }
}

void drawToggle (Graphics& g, Point<float> c, bool on, Colour metal)
{
    // Lower layers: chrome washer of radius 14, nut of 11.5, then a dark hole of 5.6 that the
    // lever rises from.
    chromeDisc (g, c, 14.0f, metal.darker (0.15f), false);
    hardware::hexNut (g, c, 11.5f, 0.0f, metal);
    g.setColour (Colour (0xff1d1d1d));
    g.fillEllipse (circle (c, 5.6f));

    // The lever leans towards its end; seen from above it is a tapered rod
    // with a ball tip, foreshortened.
    const float dir = on ? -1.0f : 1.0f;
    // Screen y grows downward, so on (dir -1) puts the tip 15 px above the centre.
    const auto tip = c.translated (0.0f, dir * 15.0f);
    Path lever;
    // A trapezoid 6 px wide at the base tapering to 3.8 at the tip, plus base and tip discs, makes
    // up the lever outline.
    lever.startNewSubPath (c.x - 3.0f, c.y);
    lever.lineTo (tip.x - 1.9f, tip.y);
    lever.lineTo (tip.x + 1.9f, tip.y);
    lever.lineTo (c.x + 3.0f, c.y);
    lever.closeSubPath();
    lever.addEllipse (circle (c, 3.0f));
    lever.addEllipse (circle (tip, 3.6f));
    // Non-zero winding fills the overlapping trapezoid and discs as one solid shape; even-odd
    // would leave the overlaps hollow.
    lever.setUsingNonZeroWinding (true);
    texture::shadow (g, lever, Colours::black.withAlpha (0.75f), 2, { 2, 2 });

    // Horizontal gradient across the 6 px base: dark edges, a bright band at 30% and plain metal
    // at 55%, shading the rod as a cylinder.
    ColourGradient rod (metal.darker (0.6f), { c.x - 3.0f, c.y }, metal.darker (0.6f), { c.x + 3.0f, c.y }, false);
    rod.addColour (0.3, metal.brighter (0.9f));
    rod.addColour (0.55, metal);
    g.setGradientFill (rod);
    g.fillPath (lever);
    // The ball tip is filled again on top with its own radial highlight from just up-left of its
    // centre.
    ColourGradient ball (Colours::white, tip.translated (-1.2f, -1.2f), metal.darker (0.6f), tip.translated (3.0f, 3.0f), true);
    g.setGradientFill (ball);
    g.fillEllipse (circle (tip, 3.6f));
    g.setColour (Colours::black.withAlpha (0.45f));
    g.strokePath (lever, PathStrokeType (0.5f));
}

void drawRoundButton (Graphics& g, Point<float> c, float radius, bool held, Colour cap)
{
    Path outer;
    outer.addEllipse (circle (c, radius));
    texture::shadow (g, outer, Colours::black.withAlpha (0.7f), 3, { 1, 2 });
    // The dark well filled next covers the disc of 0.72 × radius, the inner radius passed to the
    // bezel.
    hardware::bezelRing (g, c, radius, radius * 0.72f);

    g.setColour (Colour (0xff111111));
    g.fillEllipse (circle (c, radius * 0.72f));

    // Held, the cap shrinks from 0.64 to 0.6 of the radius and drops 0.7 px; for radius 20 that is
    // 12.8 down to 12.
    const float r = radius * (held ? 0.6f : 0.64f);
    const auto pc = c.translated (0.0f, held ? 0.7f : 0.0f);
    Path top;
    top.addEllipse (circle (pc, r));
    if (! held)
        texture::shadow (g, top, Colours::black.withAlpha (0.8f), 2, { 1, 1 });
    // Held caps are 35% darker, and the gradient and its stops all derive from capColour.
    const auto capColour = held ? cap.darker (0.35f) : cap;
    ColourGradient body (capColour.brighter (0.5f), pc.translated (-r * 0.5f, -r * 0.6f), capColour.darker (0.55f),
                         pc.translated (r * 0.7f, r * 0.8f), true);
    body.addColour (0.5, capColour);
    g.setGradientFill (body);
    g.fillPath (top);
    g.setColour (Colours::white.withAlpha (held ? 0.25f : 0.6f));
    g.fillEllipse (Rectangle<float> (r * 0.9f, r * 0.5f).withCentre (pc.translated (-r * 0.2f, -r * 0.45f)));
    g.setColour (Colours::black.withAlpha (0.5f));
    g.drawEllipse (circle (pc, r), 0.6f);
}

void drawPanelButton (Graphics& g, Rectangle<float> area, const juce::String& legend, bool lit, bool held,
                      const PanelButtonStyle& st)
{
    // The opening in the panel, then the button inside it.
    g.setColour (Colour (0xff0b0b0c));
    // The opening's corner radius is one more than the cap's, whose rectangle sits 3 px inside it.
    g.fillRoundedRectangle (area, st.corner + 1.0f);
    // Dark top-left to light bottom-right makes the opening's rim look recessed.
    ColourGradient rim (Colours::black.withAlpha (0.6f), area.getTopLeft(), Colours::white.withAlpha (0.28f),
                        area.getBottomRight(), false);
    g.setGradientFill (rim);
    g.drawRoundedRectangle (area.reduced (0.5f), st.corner + 0.5f, 1.0f);

    // Held, the cap shrinks another 0.5 px on each side and drops 0.8 px.
    auto cap = area.reduced (3.0f);
    if (held)
        cap = cap.reduced (0.5f).translated (0.0f, 0.8f);
    Path capPath;
    capPath.addRoundedRectangle (cap, st.corner);
    if (! held)
        texture::shadow (g, capPath, Colours::black.withAlpha (0.9f), 3, { 0, 2 });
    // Vertical face gradient; held, both ends are darker (top brightened only 0.15, bottom
    // darkened 0.5), so the sunk cap looks out of the light.
    ColourGradient face (st.face.brighter (held ? 0.15f : 0.45f), cap.getTopLeft(),
                         st.face.darker (held ? 0.5f : 0.35f), cap.getBottomLeft(), false);
    g.setGradientFill (face);
    g.fillPath (capPath);
    ColourGradient edge (Colours::white.withAlpha (held ? 0.15f : 0.35f), cap.getTopLeft(),
                         Colours::black.withAlpha (0.6f), cap.getBottomRight(), false);
    g.setGradientFill (edge);
    g.strokePath (capPath, PathStrokeType (0.9f));

    // Content is inset 4 px across and 3 down; the lamp strip comes off its top and the legend
    // fills the rest.
    auto content = cap.reduced (4.0f, 3.0f);
    if (st.withLamp)
    {
        // Lamp strip is 7 px tall, or a quarter of the content height if that is less: 20 px of
        // content gives 5.
        auto lampArea = content.removeFromTop (juce::jmin (7.0f, content.getHeight() * 0.25f));
        // Lamp bar 3.4 tall and at most 30 wide or 60% of the strip width: a 40 px strip gives 24.
        const auto lamp = lampArea.withSizeKeepingCentre (juce::jmin (30.0f, lampArea.getWidth() * 0.6f), 3.4f);
        if (lit)
        {
            // Radial glow from the lamp centre out to 0.75 of its width, half alpha fading to
            // none, filled over the lamp grown 6 px across and 3 down.
            ColourGradient glow (st.lamp.withAlpha (0.5f), lamp.getCentre(), st.lamp.withAlpha (0.0f),
                                 lamp.getCentre().translated (lamp.getWidth() * 0.75f, 0.0f), true);
            g.setGradientFill (glow);
            g.fillRoundedRectangle (lamp.expanded (6.0f, 3.0f), 3.0f);
        }
        led::drawSegment (g, lamp, lit ? 1.0f : 0.0f, st.lamp);
        g.setColour (Colours::black.withAlpha (0.6f));
        g.drawRoundedRectangle (lamp.expanded (0.5f), 1.0f, 0.6f);
    }
    // Without a lamp the legend keeps its colour; with one, lit brightens it and unlit dims it to
    // 78% brightness.
    const auto legendColour = ! st.withLamp ? st.legend
                              : lit ? st.legend.brighter (0.3f) : st.legend.withMultipliedBrightness (0.78f);
    lettering::text (g, legend, content, juce::Justification::centred,
                     juce::Font (st.fontName, st.fontHeight, juce::Font::bold), legendColour, 0.12f);
}
} // namespace switches
