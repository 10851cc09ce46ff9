// Pictures that all three products share: the meters and top-bar buttons
// (drawn over the rack, which is the same in every product) and the
// information overlay.
#include "Canvas.h"
#include "Hardware.h"
#include "Layout.h"
#include "Lettering.h"
#include "Meter.h"
#include "Products.h"
#include "RackArt.h"
#include "Strip.h"
#include "Switches.h"
#include "Texture.h"

using juce::Colour;
using juce::ColourGradient;
namespace Colours = juce::Colours;
using juce::Font;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

namespace
{
// Base colour of the overlay's panel and text colour of the overlay buttons' legends.
const Colour overlayPanel { 0xff1d1f23 };
const Colour overlayLegend { 0xffd9d9d9 };

void meterStrips (const Canvas& rackCanvas, PictureSet& out)
{
    // Each meter picture is paired with the window rectangle it covers, so its frames are cut from
    // the rack behind that spot.
    const std::pair<const char*, Rectangle<int>> bars[] {
        { "ZPedalsVuInL", layout::inputMeterL }, { "ZPedalsVuInR", layout::inputMeterR },
        { "ZPedalsVuOutL", layout::outputMeterL }, { "ZPedalsVuOutR", layout::outputMeterR },
    };
    for (const auto& [name, area] : bars)
        out[name] = makeStripOver (rackCanvas, area, meter::segments + 1, [] (Graphics& g, int i, int)
        {
            // Frame i, out of meter::segments + 1 frames, is drawn into the 126 by 10 frame the
            // catalogue lists for these strips, at the frame's own origin.
            meter::drawBar (g, { 0.0f, 0.0f, 126.0f, 10.0f }, i);
        });
}

void topBarButtons (const Canvas& rackCanvas, PictureSet& out)
{
    // Each button gets its own lamp colour and text size. Both are two-frame strips in which frame
    // 1 passes true for both states and frame 0 passes false.
    switches::PanelButtonStyle bypass;
    bypass.lamp = Colour (0xffff4a1e);
    bypass.fontHeight = 11.5f;
    out["ZPedalsButtonBypass"] = makeStripOver (rackCanvas, layout::bypassButton, 2, [&] (Graphics& g, int i, int)
    {
        switches::drawPanelButton (g, { 0.0f, 0.0f, 72.0f, 46.0f }, "BYPASS", i == 1, i == 1, bypass);
    });

    switches::PanelButtonStyle info;
    info.lamp = Colour (0xff4ab4ff);
    info.fontHeight = 11.0f;
    out["ZPedalsButtonInfo"] = makeStripOver (rackCanvas, layout::infoButton, 2, [&] (Graphics& g, int i, int)
    {
        switches::drawPanelButton (g, { 0.0f, 0.0f, 72.0f, 36.0f }, "INFO", i == 1, i == 1, info);
    });
}

// Builds the overlay on a transparent canvas, so the rounded corners stay see-through in the final
// ARGB image.
juce::Image overlayBackground()
{
    Canvas c (layout::info::width, layout::info::height, true);
    auto& g = c.g();
    // Inset by 2 so that the outer dark stroke, drawn 0.8 outside the body, still falls on the
    // canvas.
    const auto area = c.bounds().reduced (2.0f);

    juce::Path body;
    body.addRoundedRectangle (area, 14.0f);
    ColourGradient base (overlayPanel.brighter (0.25f), area.getTopLeft(), overlayPanel.darker (0.3f),
                         area.getBottomLeft(), false);
    g.setGradientFill (base);
    g.fillPath (body);
    {
        // The scoped state undoes the clip when it closes, so only the texture is limited to the
        // rounded body.
        Graphics::ScopedSaveState s (g);
        g.reduceClipRegion (body);
        texture::brushed (g, area.toNearestInt(), 0.06f, 11);
    }
    // Bevelled rim.
    ColourGradient rim (Colours::white.withAlpha (0.35f), area.getTopLeft(), Colours::black.withAlpha (0.6f),
                        area.getBottomRight(), false);
    g.setGradientFill (rim);
    g.strokePath (body, juce::PathStrokeType (1.6f));
    g.setColour (Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (area.expanded (0.8f), 14.8f, 1.0f);

    // Puts one screw 14 pixels in from each corner of the inset body. The last argument depends on
    // position, so the top-left screw at (16, 16) gets 16 × 0.05 + 16 × 0.03 = 1.28 and each
    // corner gets a different value.
    for (auto p : { area.getTopLeft().translated (14.0f, 14.0f), area.getTopRight().translated (-14.0f, 14.0f),
                    area.getBottomLeft().translated (14.0f, -14.0f), area.getBottomRight().translated (-14.0f, -14.0f) })
        hardware::screw (g, p, 5.0f, p.x * 0.05f + p.y * 0.03f);

    // Header: the family name as a logo, with a rule on either side.
    const auto logoFont = Font (lettering::sans, 30.0f, Font::bold);
    lettering::printed (g, "FLOORLINE", { 0.0f, 32.0f, (float) layout::info::width, 34.0f }, Justification::centred,
                        logoFont, Colour (0xffeeeeee), 0.18f);
    lettering::printed (g, "GUITAR PEDAL PLUG-INS", { 0.0f, 66.0f, (float) layout::info::width, 14.0f },
                        Justification::centred, Font (lettering::sans, 9.5f, Font::bold), Colour (0xff9aa0a8), 0.35f);

    // Text wells behind the version and information lines.
    const auto textWell = [&] (Rectangle<int> r)
    {
        // Each well is its text rectangle grown 4 pixels sideways and 3 vertically. The
        // rectangle's height is fixed first: 22 for the version line and 36 for the information
        // lines.
        hardware::recess (g, r.toFloat().expanded (4.0f, 3.0f), 5.0f, Colour (0xff121316), 0.9f);
    };
    textWell (layout::info::versionText.withHeight (22));
    textWell (layout::info::infoText.withHeight (36));

    // A groove made of a dark line with a faint light line one pixel below it, inset 40 pixels
    // from each side.
    const auto rule = [&] (float y)
    {
        g.setColour (Colours::black.withAlpha (0.6f));
        g.fillRect (Rectangle<float> (40.0f, y, (float) layout::info::width - 80.0f, 1.0f));
        g.setColour (Colours::white.withAlpha (0.10f));
        g.fillRect (Rectangle<float> (40.0f, y + 1.0f, (float) layout::info::width - 80.0f, 1.0f));
    };
    rule (88.0f);
    lettering::printed (g, "HOST", { 0.0f, 150.0f, (float) layout::info::width, 12.0f }, Justification::centred,
                        Font (lettering::sans, 9.0f, Font::bold), Colour (0xff9aa0a8), 0.4f);
    rule (532.0f);
    // Downsampling gives the final picture, which stays ARGB because the canvas has alpha.
    return c.image();
}

void overlayButtons (PictureSet& out)
{
    switches::PanelButtonStyle plain;
    plain.face = Colour (0xff34373d);
    plain.legend = overlayLegend;
    plain.fontHeight = 12.5f;
    plain.corner = 6.0f;
    plain.withLamp = false;

    // The inner lambda's [=] copies height, legend and style, so the strip's drawing holds its own
    // values rather than references to this lambda's arguments.
    const auto button = [&] (int height, const juce::String& legend, const switches::PanelButtonStyle& style,
                             bool litWhenDown)
    {
        return makeStrip (192, height, 2, [=] (Graphics& g, int i, int)
        {
            // A 164 by 46 face centred in the 192-wide frame, whether that frame is 80 or 72 tall.
            const auto area = Rectangle<float> (0.0f, 0.0f, 192.0f, (float) height).withSizeKeepingCentre (164.0f, 46.0f);
            switches::drawPanelButton (g, area, legend, litWhenDown && i == 1, i == 1 && ! litWhenDown, style);
        });
    };

    // All three buttons pass litWhenDown false, so in their frame 1 only the fifth argument of
    // drawPanelButton is true.
    out["ZPedalsInfoButtonVisit"] = button (80, "VISIT WEBSITE", plain, false);
    out["ZPedalsInfoButtonContact"] = button (72, "CONTACT SUPPORT", plain, false);
    out["ZPedalsInfoButtonExit"] = button (72, "CLOSE", plain, false);

    // The tooltip toggle reuses the plain style with a blue lamp added. Frame 1 shows TOOLTIPS ON
    // and passes true as the fourth argument, and frame 0 shows TOOLTIPS OFF.
    auto lamp = plain;
    lamp.withLamp = true;
    lamp.lamp = Colour (0xff4ab4ff);
    out["ZPedalsInfoButtonTooltip"] = makeStrip (192, 72, 2, [=] (Graphics& g, int i, int)
    {
        const auto area = Rectangle<float> (0.0f, 0.0f, 192.0f, 72.0f).withSizeKeepingCentre (164.0f, 46.0f);
        switches::drawPanelButton (g, area, i == 1 ? "TOOLTIPS ON" : "TOOLTIPS OFF", i == 1, false, lamp);
    });
}
} // namespace

void drawCommonPictures (PictureSet& out)
{
    // One opaque rack drawing, the width of the window, from which the meter and top-bar strips
    // copy their backgrounds. It must be drawn before those strips are made.
    Canvas rackCanvas (layout::windowWidth, rack::height + 8, false);
    rack::draw (rackCanvas.g(), {});
    meterStrips (rackCanvas, out);
    topBarButtons (rackCanvas, out);
    // The overlay background and buttons are drawn on their own and never read the rack canvas.
    out["ZPedalsInfoBackground"] = overlayBackground();
    overlayButtons (out);
}
