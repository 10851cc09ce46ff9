// Vorthal, the high-gain pedal: hammered gunmetal box on tread plate, red
// printing and a slanted chrome logo on a black plate.
#include "KrvlFace.h"
#include "Lettering.h"
#include "Texture.h"

using juce::Colour;
using juce::ColourGradient;
using juce::Font;
using juce::Graphics;
using juce::Justification;
using juce::Path;
using juce::Rectangle;
namespace Colours = juce::Colours;

namespace
{
// Palette shared by logo, decorate and the face style below.
const Colour gunmetal { 0xff3b3e44 };
const Colour red { 0xffe3261a };
const Colour ink { 0xffe9e9e9 };

// A rectangle with its corners cut off at 45 degrees.
Path chamfered (Rectangle<float> r, float cut)
{
    // Eight points clockwise from the top edge; cut is taken off each side, so a 14 cut on a 100
    // wide rectangle leaves a 72 top edge.
    Path p;
    p.startNewSubPath (r.getX() + cut, r.getY());
    p.lineTo (r.getRight() - cut, r.getY());
    p.lineTo (r.getRight(), r.getY() + cut);
    p.lineTo (r.getRight(), r.getBottom() - cut);
    p.lineTo (r.getRight() - cut, r.getBottom());
    p.lineTo (r.getX() + cut, r.getBottom());
    p.lineTo (r.getX(), r.getBottom() - cut);
    p.lineTo (r.getX(), r.getY() + cut);
    p.closeSubPath();
    return p;
}

void logo (Graphics& g, Rectangle<float> area)
{
    // Plate inset 12 px at the sides and 4 at top and bottom; its shadow goes first, so the fill
    // hides all but the 1 px drop below.
    const auto plateArea = area.reduced (12.0f, 4.0f);
    const auto plate = chamfered (plateArea, 14.0f);
    texture::shadow (g, plate, Colours::black.withAlpha (0.6f), 3, { 0, 1 });
    ColourGradient black (Colour (0xff1b1c1f), plateArea.getTopLeft(), Colour (0xff08080a), plateArea.getBottomLeft(), false);
    g.setGradientFill (black);
    g.fillPath (plate);
    g.setColour (red);
    // The red inner border uses the plate reduced by 4 with a smaller cut of 11, keeping its
    // chamfers close to the plate's.
    g.strokePath (chamfered (plateArea.reduced (4.0f), 11.0f), juce::PathStrokeType (1.3f));
    g.setColour (Colours::white.withAlpha (0.12f));
    g.strokePath (plate, juce::PathStrokeType (0.8f));

    // The name: heavy, condensed, slanted forward and stretched tall.
    auto name = lettering::outline ("VORTHAL", lettering::styled (lettering::heavy, 60.0f, "Condensed Bold"), 0.0f);
    // A negative x shear moves lower points left, so the letters lean forward; height is then
    // stretched by 1.25 before fitting.
    name.applyTransform (juce::AffineTransform::shear (-0.28f, 0.0f).scaled (1.0f, 1.25f));
    // Target box inset 22 px on each side and 12 from the plate top, 58 tall.
    name = lettering::fitted (name, { plateArea.getX() + 22.0f, plateArea.getY() + 12.0f, plateArea.getWidth() - 44.0f, 58.0f });

    // Layer order: red glow, a dark red 3 px mitered stroke as an edge, then the chrome fill,
    // which covers the stroke's inner half.
    texture::glow (g, name, red.withAlpha (0.9f), 7);
    g.setColour (Colour (0xff5a0a06));
    g.strokePath (name, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered));
    const auto nb = name.getBounds();
    // Vertical gradient over the name's own bounds; the close stops at 0.45 and 0.52 jump from
    // light to dark like a chrome horizon line.
    ColourGradient chrome (Colour (0xffffffff), { 0.0f, nb.getY() }, Colour (0xff6d7178), { 0.0f, nb.getBottom() }, false);
    chrome.addColour (0.45, Colour (0xffc9ced6));
    chrome.addColour (0.52, Colour (0xff50545b));
    chrome.addColour (0.75, Colour (0xffa4a9b1));
    g.setGradientFill (chrome);
    g.fillPath (name);

    // A blade under the name, pointed at both ends.
    const float y = nb.getBottom() + 6.0f;
    Path blade;
    blade.startNewSubPath (nb.getX() + 4.0f, y);
    blade.lineTo (nb.getCentreX(), y - 2.2f);
    blade.lineTo (nb.getRight() - 4.0f, y);
    blade.lineTo (nb.getCentreX(), y + 2.2f);
    blade.closeSubPath();
    g.setColour (red);
    g.fillPath (blade);

    // Subtitle in a 14 px strip whose top is 26 px above the plate's bottom.
    lettering::text (g, "FLOORLINE  HIGH GAIN", { plateArea.getX(), plateArea.getBottom() - 26.0f, plateArea.getWidth(), 14.0f },
                     Justification::centred, Font (lettering::sans, 9.5f, Font::bold), ink.withAlpha (0.85f), 0.34f);
}

void decorate (Graphics& g)
{
    // Frame line inset 12 from the enclosure, ending 4 px above the logo area.
    const auto frame = krvl::enclosureArea.reduced (12.0f).withBottom (krvl::logoArea.getY() - 4.0f);
    g.setColour (red.withAlpha (0.9f));
    g.strokePath (chamfered (frame, 16.0f), juce::PathStrokeType (1.4f));

    // Slashes beside the LED.
    const auto led = krvl::enclosureArea.getCentre().withY (373.5f);
    // Three slashes on each side of the LED at 24, 33 and 42 px from its centre, alpha 0.9, 0.65
    // and 0.4 going outward.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i)
        {
            const float x = led.x + (float) side * (24.0f + 9.0f * (float) i);
            Path slash;
            // Parallelogram 4 px wide and 14 tall whose top sits 11 px right of its bottom, so
            // each slash leans forward.
            slash.startNewSubPath (x + 3.5f, led.y - 7.0f);
            slash.lineTo (x + 7.5f, led.y - 7.0f);
            slash.lineTo (x - 3.5f, led.y + 7.0f);
            slash.lineTo (x - 7.5f, led.y + 7.0f);
            slash.closeSubPath();
            g.setColour (red.withAlpha (0.9f - 0.25f * (float) i));
            g.fillPath (slash);
        }
}
} // namespace

void drawVorthalPictures (PictureSet& out)
{
    // Fields not set here keep their FaceStyle defaults; decorate and logo are passed as functions
    // for the face drawing to call.
    krvl::FaceStyle st;
    st.rack.productName = "VORTHAL";
    st.rack.nameColour = Colour (0xffff3a2a);
    st.rack.nameFont = lettering::heavy;
    st.floor = enclosure::Floor::treadPlate;
    st.floorTone = Colour (0xff3a3c40);
    st.cable = Colour (0xff8c1410);
    st.box.paint = gunmetal;
    st.box.paintShade = Colour (0xff17181b);
    st.box.finish = enclosure::Finish::hammered;
    st.box.finishStrength = 0.10f;
    st.box.seed = 37;
    st.ink = ink;
    st.labelFont = lettering::heavy;
    st.labelHeight = 11.5f;
    st.labelTracking = 0.12f;
    st.metal = Colour (0xffa7abb2);
    st.ledHue = Colour (0xffff1a10);
    st.decorate = decorate;
    st.logo = logo;
    krvl::addPictures (out, st, "ZPedalsVLBackground", "SwitchVLBypass", "SwitchVLCabSim", "LedVL");
}
