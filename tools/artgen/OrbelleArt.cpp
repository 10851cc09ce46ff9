// Orbelle, the phaser: a violet sparkle box with a chrome lens bar, three
// preset buttons, a cream slider panel with its speed lamps, on a wooden
// floor. Its rack knobs are cream chicken-heads.
#include "Canvas.h"
#include "Enclosure.h"
#include "Fader.h"
#include "Hardware.h"
#include "Knob.h"
#include "Layout.h"
#include "Led.h"
#include "Lettering.h"
#include "Products.h"
#include "RackArt.h"
#include "Strip.h"
#include "Switches.h"
#include "Texture.h"
#include <cmath>

using juce::Colour;
using juce::ColourGradient;
using juce::Font;
using juce::Graphics;
using juce::Justification;
using juce::Path;
using juce::Point;
using juce::Rectangle;
namespace Colours = juce::Colours;

namespace
{
// Each of these five colours has one job. violet is the box paint. cream is the ink for the logo,
// the preset rings, the labels on the box and the slider and switch caps. plum is the ink on the
// cream slider panel. presetLamp and speedLamp are the two lit colours of the jewels in the lens
// strip.
const Colour violet { 0xff4d2a6a };
const Colour cream { 0xfff2e6c8 };
const Colour plum { 0xff2a1238 };
const Colour presetLamp { 0xffffa928 };
const Colour speedLamp { 0xff7cc8ff };

// box is the enclosure in window coordinates. The jack cables attach to its side edges at y 420,
// and face prints the bottom legend across its full width. sliderPanel spans x 54 to 426, which
// lies inside the box's 40 to 440.
const Rectangle<float> box { 40.0f, 180.0f, 400.0f, 470.0f };
const Rectangle<float> sliderPanel { 54.0f, 466.0f, 372.0f, 140.0f };
// capWidth is shared by fader::drawTrack on the background and by fader::capCentre and drawCap in
// the slider strips, so the cap travel drawn in each strip matches the printed track.
constexpr float capWidth = 18.0f;
constexpr float capHeight = 23.0f;
// speedLamps draws this many lamps in every LedSpeed frame, at a 12 px pitch.
constexpr int speedLampCount = 28;

// Jewel centres in the lens picture: one above each preset button.
Point<float> jewelCentre (int k)
{
    // Takes the preset button's centre in window coordinates and subtracts the left edge of the
    // lens area, giving an x local to the lens strip with y fixed at 27. lensBar adds
    // lenses.getX() back when it works in window coordinates. Callers pass k from 0 to 2, since it
    // indexes layout::presetSwitch.
    const auto button = layout::centreOf (layout::presetSwitch[k]);
    return { button.x - (float) layout::lenses.getX(), 27.0f };
}

void label (Graphics& g, const juce::String& s, Point<float> centre, Colour ink, float height = 11.0f)
{
    // The text is centred in a box 100 px wide and height + 3 px tall around centre, in a bold
    // sans at 11 px unless a height is given.
    lettering::printed (g, s, Rectangle<float> (100.0f, height + 3.0f).withCentre (centre), Justification::centred,
                        Font (lettering::sans, height, Font::bold), ink, 0.16f);
}

void logo (Graphics& g, Rectangle<float> area)
{
    // The name in a flowing italic serif, with an orbit swung around it.
    auto name = lettering::outline ("Orbelle", Font (lettering::serif, 64.0f, Font::bold | Font::italic), 0.01f);
    // The outline is fitted into a 230 x 54 box centred in area and raised 8 px. Its bounds after
    // fitting, nb, then place the orbit, the fill gradient and the subtitle.
    name = lettering::fitted (name, area.withSizeKeepingCentre (230.0f, 54.0f).translated (0.0f, -8.0f));
    const auto nb = name.getBounds();

    const auto orbitCentre = nb.getCentre().translated (-4.0f, 4.0f);
    // The ring is built around the origin, 300 wide and 44 tall. This transform tilts it by -0.16
    // radians and moves it to a point 4 px left of and 4 px below the name's centre.
    const auto orbit = juce::AffineTransform::rotation (-0.16f).translated (orbitCentre);
    Path ring;
    ring.addEllipse (-150.0f, -22.0f, 300.0f, 44.0f);
    g.setColour (cream.withAlpha (0.65f));
    g.strokePath (ring, juce::PathStrokeType (1.2f), orbit);
    // On the untransformed ellipse with semi-axes 150 and 22, x = 132 gives y = 22 * sqrt(1 -
    // (132/150)^2), about 10.45. So the orb at (132, 10.5) sits on the lower right of the ring.
    const auto orb = Point<float> (132.0f, 10.5f).transformedBy (orbit);
    // The radial gradient is brightest just up and left of the orb's centre and darkens 3 px down
    // and right of it, which shades the 8 px disc as a sphere.
    ColourGradient orbShade (Colours::white, orb.translated (-1.5f, -1.5f), cream.darker (0.4f), orb.translated (3.0f, 3.0f), true);
    g.setGradientFill (orbShade);
    g.fillEllipse (Rectangle<float> (8.0f, 8.0f).withCentre (orb));

    // The ring and orb are painted before the shadow and the name, so the name covers the ring
    // where they cross.
    texture::shadow (g, name, Colours::black.withAlpha (0.55f), 2, { 1, 2 });
    // This gradient is vertical over the fitted name's own bounds only. Its x coordinates play no
    // part.
    ColourGradient fill (cream.brighter (0.1f), { 0.0f, nb.getY() }, cream.darker (0.12f), { 0.0f, nb.getBottom() }, false);
    g.setGradientFill (fill);
    g.fillPath (name);

    // The subtitle is placed 10 px below the fitted name's bottom, so it follows the name's actual
    // height rather than the area.
    lettering::printed (g, "P H A S E R", { area.getX(), nb.getBottom() + 10.0f, area.getWidth(), 14.0f },
                        Justification::centred, Font (lettering::sans, 11.0f, Font::bold), cream, 0.3f);
}

void lensBar (Graphics& g)
{
    // The brushed trim plate reaches 8 px beyond the lens area and the dark window 2 px beyond it.
    // The recess is drawn after the brushing so the window covers the texture.
    const auto trim = layout::lenses.toFloat().expanded (8.0f, 8.0f);
    hardware::plate (g, trim, 9.0f, Colour (0xffb9bcc2), 1.2f);
    texture::brushed (g, trim.reduced (2.0f).toNearestInt(), 0.10f, 5);
    const auto window = layout::lenses.toFloat().expanded (2.0f, 2.0f);
    hardware::recess (g, window, 6.0f, Colour (0xff0c0a0e), 1.0f);

    // A louvred grille between the jewels.
    for (int gap = 0; gap < 2; ++gap)
    {
        // jewelCentre is local to the lens strip, so lenses.getX() is added back here. Each grille
        // spans from 30 px right of one jewel to 30 px left of the next, once between jewels 0 and
        // 1 and once between jewels 1 and 2.
        const float x0 = layout::lenses.getX() + jewelCentre (gap).x + 30.0f;
        const float x1 = layout::lenses.getX() + jewelCentre (gap + 1).x - 30.0f;
        for (float y = window.getY() + 12.0f; y < window.getBottom() - 10.0f; y += 5.0f)
        {
            g.setColour (Colours::white.withAlpha (0.10f));
            g.fillRoundedRectangle (Rectangle<float> (x0, y, x1 - x0, 1.2f), 0.6f);
            g.setColour (Colours::black.withAlpha (0.7f));
            g.fillRoundedRectangle (Rectangle<float> (x0, y + 1.2f, x1 - x0, 1.6f), 0.8f);
        }
    }
}

// Only the static surround is painted here: a dim plum disc 46 px across, a cream ring and a label
// 35 px below. The buttons themselves come from the Switch strips, which drawOrbellePictures cuts
// over the same presetSwitch rectangles.
void presetButtons (Graphics& g)
{
    // The order of these names follows the presetSwitch index and the SwitchSlow, SwitchMedium and
    // SwitchFast strips.
    const char* names[] { "SLOW", "MEDIUM", "FAST" };
    for (int k = 0; k < 3; ++k)
    {
        const auto c = layout::centreOf (layout::presetSwitch[k]);
        g.setColour (plum.withAlpha (0.45f));
        g.fillEllipse (Rectangle<float> (46.0f, 46.0f).withCentre (c));
        g.setColour (cream.withAlpha (0.8f));
        g.drawEllipse (Rectangle<float> (46.0f, 46.0f).withCentre (c), 1.0f);
        label (g, names[k], c.translated (0.0f, 35.0f), cream);
    }
}

void sliders (Graphics& g)
{
    Path panel;
    panel.addRoundedRectangle (sliderPanel, 10.0f);
    // The shadow is painted before the panel, so it shows only where it spills past the panel's
    // edges.
    texture::shadow (g, panel, Colours::black.withAlpha (0.35f), 2, { 0, 1 });
    ColourGradient paint (cream.brighter (0.05f), sliderPanel.getTopLeft(), cream.darker (0.1f), sliderPanel.getBottomRight(), false);
    g.setGradientFill (paint);
    g.fillPath (panel);
    g.setColour (plum);
    g.drawRoundedRectangle (sliderPanel.reduced (3.0f), 7.5f, 1.2f);

    // Speed lamps sit in a dark slot.
    hardware::recess (g, layout::speedLeds.toFloat().expanded (3.0f, 3.0f), 4.0f, Colour (0xff120c14), 1.0f);

    // The speed slider's track gets 21 as drawTrack's count argument; the three small sliders
    // below get 7.
    fader::drawTrack (g, layout::speedSlider.toFloat(), capWidth, 21, plum.withAlpha (0.8f));
    const auto speed = layout::speedSlider.toFloat();
    // The labels sit 7 px below the slider area. SLOW and FAST are inset 22 px from the ends and
    // printed smaller, at 9.5 px.
    const float y = speed.getBottom() + 7.0f;
    label (g, "SLOW", { speed.getX() + 22.0f, y }, plum, 9.5f);
    label (g, "SPEED", { speed.getCentreX(), y }, plum);
    label (g, "FAST", { speed.getRight() - 22.0f, y }, plum, 9.5f);

    // Pairing each slider area, held by pointer, with its name lets one loop draw the track and
    // label for bias, depth and ramp.
    const std::pair<const Rectangle<int>*, const char*> small[] {
        { &layout::biasSlider, "BIAS" }, { &layout::depthSlider, "DEPTH" }, { &layout::rampSlider, "RAMP" } };
    for (const auto& [area, name] : small)
    {
        fader::drawTrack (g, area->toFloat(), capWidth, 7, plum.withAlpha (0.8f));
        label (g, name, { area->toFloat().getCentreX(), area->toFloat().getBottom() + 7.0f }, plum);
    }
}

// face is the callback handed to enclosure::draw. The bottom legend is printed after the sliders.
void face (Graphics& g)
{
    lensBar (g);
    presetButtons (g);
    logo (g, { 60.0f, 366.0f, 360.0f, 98.0f });
    sliders (g);
    lettering::printed (g, "FLOORLINE", { box.getX(), 614.0f, box.getWidth(), 14.0f }, Justification::centred,
                        Font (lettering::sans, 10.0f, Font::bold), cream.withAlpha (0.9f), 0.5f);
}

void drawBackground (Canvas& canvas)
{
    auto& g = canvas.g();
    // The floor covers the window from the bottom of the rack down to the window's bottom edge.
    const auto floorArea = Rectangle<float> (0.0f, (float) rack::height, (float) layout::windowWidth,
                                             (float) (layout::windowHeight - rack::height));
    enclosure::drawFloor (g, floorArea, enclosure::Floor::wood, Colour (0xff3b2716), 310);
    // Both cables are drawn before the enclosure, so the box is painted over them. The first runs
    // from the right edge of the box and the second from the left.
    hardware::jackWithCable (g, { box.getRight(), 420.0f }, false, { 476.0f, 700.0f }, Colour (0xff222226));
    hardware::jackWithCable (g, { box.getX(), 420.0f }, true, { 4.0f, 700.0f }, Colour (0xff222226));

    enclosure::Style st;
    st.paint = violet;
    st.paintShade = Colour (0xff22102e);
    st.finish = enclosure::Finish::sparkle;
    st.finishStrength = 0.10f;
    st.corner = 20.0f;
    st.seed = 53;
    // enclosure::draw receives face to paint the controls onto the box.
    enclosure::draw (g, box, st, face);

    // The rack is drawn last, so it and its shadow lie over the floor at the top of the window.
    rack::Style r;
    r.productName = "ORBELLE";
    r.nameColour = Colour (0xffd9b8ff);
    r.nameFont = lettering::serif;
    r.nameItalic = true;
    rack::draw (g, r);
}

// Lamps along the speed slot: lit up to the speed, the last one partly.
void speedLamps (Graphics& g, int index, int count)
{
    const float pitch = 12.0f;
    // The lamps are centred in a 346 px width: (346 - 12 * 28) / 2 + 6 = 11. So the lamp centres
    // run from x 11 to x 11 + 27 * 12 = 335.
    const float left = (346.0f - pitch * speedLampCount) * 0.5f + pitch * 0.5f;
    // Frame 0 gives position -1, which leaves every lamp's level at or below 0, so all lamps stay
    // dark. Frames 1 to count - 1 map linearly onto 0 to 27. With the 88 frames used here, frame
    // 44 gives 43 / 86 * 27 = 13.5.
    const float position = index == 0 ? -1.0f : (float) (index - 1) / (float) (count - 2) * (speedLampCount - 1);
    for (int i = 0; i < speedLampCount; ++i)
    {
        // Each lamp's level is position - i + 1, clamped to 0 to 1. At position 13.5, lamps 0 to
        // 13 are full, lamp 14 is at 0.5 and the rest are dark.
        const float level = juce::jlimit (0.0f, 1.0f, position - (float) i + 1.0f);
        const auto hue = Colour (0xffffc23a).interpolatedWith (Colour (0xffff3418), (float) i / (speedLampCount - 1));
        const Point<float> c (left + pitch * (float) i, 6.0f);
        // Every lamp is first drawn dark. A lit copy is then laid over it inside a transparency
        // layer whose opacity is the level, so partly lit lamps blend between the two. The
        // ScopedSaveState restores the context after each lamp.
        led::drawLens (g, c, 3.4f, false, hue, 0.0f);
        if (level > 0.0f)
        {
            juce::Graphics::ScopedSaveState s (g);
            g.beginTransparencyLayer (level);
            led::drawLens (g, c, 3.4f, true, hue, 6.0f);
            g.endTransparencyLayer();
        }
    }
}

void orbelleKnobs (PictureSet& out)
{
    // The knob strips are cut from a canvas holding the rack drawn with a default Style, which has
    // no product name. That makes the Orbelle input and output knob strips look the same over the
    // rack as any other product's. The canvas is 8 px taller than the rack.
    Canvas rackCanvas (layout::windowWidth, rack::height + 8, false);
    rack::draw (rackCanvas.g(), {});
    knob::ChickenHeadStyle style;
    for (const auto& [name, area] : { std::pair<const char*, Rectangle<int>> { "OrbelleKnobInput", layout::inputKnob },
                                      { "OrbelleKnobOutput", layout::outputKnob } })
        out[name] = makeStripOver (rackCanvas, area, 61, [&] (Graphics& g, int i, int n)
        {
            // Each of the 61 frames draws the chicken-head at (33, 33), turned to the angle
            // knob::angleOfFrame gives for frame i of n.
            knob::drawChickenHead (g, { 33.0f, 33.0f }, knob::angleOfFrame (i, n), style);
        });
}
} // namespace

// The full background is drawn first, because every strip below is made with makeStripOver over
// bg.
void drawOrbellePictures (PictureSet& out)
{
    Canvas bg (layout::windowWidth, layout::windowHeight, false);
    drawBackground (bg);
    out["ZPedalsOrbelleBackground"] = bg.image();

    const char* switchNames[] { "SwitchSlow", "SwitchMedium", "SwitchFast" };
    for (int k = 0; k < 3; ++k)
        out[switchNames[k]] = makeStripOver (bg, layout::presetSwitch[k], 2, [] (Graphics& g, int i, int)
        {
            // Each preset switch strip has two frames. Frame 1 draws the round button pressed, and
            // frame 0 draws it released.
            switches::drawRoundButton (g, { 24.0f, 24.0f }, 18.0f, i == 1, cream);
        });

    const auto sliderStrip = [&] (const Rectangle<int>& area, int frames)
    {
        return makeStripOver (bg, area, frames, [&] (Graphics& g, int i, int n)
        {
            // The cap's x comes from fader::capCentre across the slider's width for frame i of n.
            // Its y is half the area's height.
            const float x = fader::capCentre ((float) area.getWidth(), capWidth, i, n);
            fader::drawCap (g, { x, area.getHeight() * 0.5f }, capWidth, capHeight, cream);
        });
    };
    // The speed slider gets 87 frames and the three small sliders get 49 each.
    out["KnobSpeed"] = sliderStrip (layout::speedSlider, 87);
    out["KnobBias"] = sliderStrip (layout::biasSlider, 49);
    out["KnobDepth"] = sliderStrip (layout::depthSlider, 49);
    out["KnobRamp"] = sliderStrip (layout::rampSlider, 49);

    // speedLamps receives this strip's frame count (88) as count, which sets its frame-to-position
    // scale.
    out["LedSpeed"] = makeStripOver (bg, layout::speedLeds, 88, speedLamps);

    // Lenses: 0 dark; 1-3 a preset's jewel lit; 4-6 the jewel of the speed's third.
    out["OrbelleLenses"] = makeStripOver (bg, layout::lenses, 7, [] (Graphics& g, int i, int)
    {
        // For frame i, jewel k lights when i is k + 1, in presetLamp, or k + 4, in speedLamp. For
        // example, frame 5 lights only the middle jewel, in speedLamp.
        for (int k = 0; k < 3; ++k)
        {
            const auto c = jewelCentre (k);
            hardware::bezelRing (g, c, 21.0f, 15.5f);
            const bool preset = (i == k + 1);
            const bool speed = (i == k + 4);
            led::drawJewel (g, c, 15.5f, preset || speed, speed ? speedLamp : presetLamp, 27.0f);
        }
    });

    orbelleKnobs (out);
}
