/*
 * Paints the rack unit at the top of each window. draw lays a shadow and a brushed panel across
 * the window's width and the rack's height. It then adds two ears, the input and output level
 * modules and the centre module, in that order. Meter windows and knob wells are placed from
 * layout's control rectangles, so the printed parts line up with strips drawn elsewhere. Only
 * centreModule reads Style, and only to print the product name when one is set.
 */
#include "RackArt.h"
#include "Hardware.h"
#include "Knob.h"
#include "Layout.h"
#include "Lettering.h"
#include "Meter.h"
#include "Texture.h"

namespace rack
{
using juce::Colour;
using juce::ColourGradient;
namespace Colours = juce::Colours;
using juce::Font;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

namespace
{
const Colour panel { 0xff24262a };
const Colour module { 0xff2d3035 };
const Colour legend { 0xffcfd2d6 };
const Colour dimLegend { 0xff8a8f96 };

// Each ear is a shaded strip with two dark slots, at y 34 and y 138, each holding a screw. The
// screw's last argument depends on y, giving 0.84 and 1.88.
void ear (Graphics& g, Rectangle<float> area)
{
    ColourGradient shade (Colour (0xff33363b), area.getTopLeft(), Colour (0xff1a1b1e), area.getBottomRight(), false);
    g.setGradientFill (shade);
    g.fillRect (area);
    for (float y : { 34.0f, 138.0f })
    {
        const auto slot = Rectangle<float> (9.0f, 14.0f).withCentre ({ area.getCentreX(), y });
        g.setColour (Colour (0xff08090a));
        g.fillRoundedRectangle (slot, 4.5f);
        hardware::screw (g, { area.getCentreX(), y + 1.0f }, 5.0f, 0.5f + y * 0.01f);
    }
}

void levelModule (Graphics& g, Rectangle<float> plateArea, const juce::String& title,
                  const Rectangle<int>& meterL, const Rectangle<int>& knob, bool legendsOnLeft)
{
    hardware::plate (g, plateArea, 5.0f, module, 1.0f);
    texture::brushed (g, plateArea.reduced (2.0f).toNearestInt(), 0.07f, (int) plateArea.getX());

    const auto knobCentre = layout::centreOf (knob);
    lettering::printed (g, title, Rectangle<float> (knobCentre.x - 50.0f, plateArea.getY() + 7.0f, 100.0f, 14.0f),
                        Justification::centred, Font (lettering::sans, 11.5f, Font::bold), legend, 0.25f);

    // Meter window with its channel legends.
    const auto bars = Rectangle<float> ((float) meterL.getX(), (float) meterL.getY(), (float) meterL.getWidth(), 19.0f);
    // The window is 19 px tall: the meter bars are 10 px high, and two stacked bars share one row.
    // Its left edge and width come from the left meter's rectangle.
    meter::drawWindow (g, bars);
    const auto font = Font (lettering::sans, 8.0f, Font::bold);
    // The input module puts its L and R legends 14 px left of the bars; the output module puts
    // them 6 px to the right.
    const float legendX = legendsOnLeft ? bars.getX() - 14.0f : bars.getRight() + 6.0f;
    lettering::printed (g, "L", { legendX, bars.getY(), 8.0f, 10.0f }, Justification::centred, font, legend);
    lettering::printed (g, "R", { legendX, bars.getY() + 9.0f, 8.0f, 10.0f }, Justification::centred, font, legend);

    // Scale under the meter: marks at every sixth segment.
    g.setColour (dimLegend.withAlpha (0.8f));
    for (int i = 0; i <= 4; ++i)
    {
        // Segments sit at a 5 px pitch starting 3 px into the bar, so 30 px spans six segments.
        // The -0.5 centres each 1 px mark. Mark 4, at offset 122.5, falls just after the last
        // segment ends and is drawn taller.
        const float x = bars.getX() + 3.0f + (float) i * 30.0f - 0.5f;
        g.fillRect (Rectangle<float> (x, bars.getBottom() + 5.0f, 1.0f, i == 4 ? 4.0f : 2.5f));
    }

    // Knob well, scale and end legends.
    hardware::well (g, knobCentre, 27.0f, module, 1.0f);
    knob::drawScale (g, knobCentre, 28.5f, 31.0f, 11, legend.withAlpha (0.85f), 1.1f);
    const auto small = Font (lettering::sans, 7.5f, Font::bold);
    // MIN and MAX sit 41 px either side of the knob centre and 27 px below it. LEVEL sits 40.5 px
    // above it.
    lettering::printed (g, "MIN", Rectangle<float> (24.0f, 9.0f).withCentre (knobCentre.translated (-41.0f, 27.0f)),
                        Justification::centred, small, dimLegend, 0.1f);
    lettering::printed (g, "MAX", Rectangle<float> (24.0f, 9.0f).withCentre (knobCentre.translated (41.0f, 27.0f)),
                        Justification::centred, small, dimLegend, 0.1f);
    lettering::printed (g, "LEVEL", Rectangle<float> (40.0f, 9.0f).withCentre (knobCentre.translated (0.0f, -40.5f)),
                        Justification::centred, small, dimLegend, 0.2f);
}

void centreModule (Graphics& g, Rectangle<float> plateArea, const Style& style)
{
    hardware::plate (g, plateArea, 5.0f, module, 1.0f);
    texture::brushed (g, plateArea.reduced (2.0f).toNearestInt(), 0.07f, 77);

    lettering::printed (g, "FLOORLINE", { plateArea.getX(), plateArea.getY() + 6.0f, plateArea.getWidth(), 10.0f },
                        Justification::centred, Font (lettering::sans, 8.5f, Font::bold), dimLegend, 0.3f);
    // An empty name prints nothing, so strips cut over a default Style carry no product name.
    if (style.productName.isNotEmpty())
    {
        const int flags = Font::bold | (style.nameItalic ? Font::italic : 0);
        lettering::printed (g, style.productName, { plateArea.getX(), plateArea.getY() + 17.0f, plateArea.getWidth(), 17.0f },
                            Justification::centred, Font (style.nameFont, 14.0f, flags), style.nameColour, 0.06f);
    }
}
} // namespace

void draw (Graphics& g, const Style& style)
{
    const Rectangle<float> area (0.0f, 0.0f, (float) layout::windowWidth, (float) height);

    // The unit's shadow on whatever lies below it.
    juce::Path body;
    body.addRectangle (area);
    // The shadow is drawn before the panel, so only its offset part below the unit shows.
    texture::shadow (g, body, Colours::black.withAlpha (0.85f), 8, { 0, 5 });

    ColourGradient base (panel.brighter (0.12f), area.getTopLeft(), panel.darker (0.25f), area.getBottomLeft(), false);
    g.setGradientFill (base);
    g.fillRect (area);
    texture::brushed (g, area.toNearestInt(), 0.06f, 3);

    // Edges of the unit.
    g.setColour (Colours::white.withAlpha (0.16f));
    // The top row gets a faint highlight, the bottom 1.5 px a dark edge, and a dim line runs 4 px
    // above the bottom.
    g.fillRect (area.withHeight (1.0f));
    g.setColour (Colours::black.withAlpha (0.7f));
    g.fillRect (area.withTop (area.getBottom() - 1.5f));
    g.setColour (Colours::white.withAlpha (0.07f));
    g.fillRect (area.withTop (area.getBottom() - 4.0f).withHeight (1.0f));

    // The ears are 22 px wide and stop 2 px short of the bottom.
    ear (g, { 0.0f, 0.0f, 22.0f, area.getHeight() - 2.0f });
    ear (g, { area.getRight() - 22.0f, 0.0f, 22.0f, area.getHeight() - 2.0f });

    // The three plates span x 30 to 194, 198 to 282 and 286 to 450, with 4 px gaps between them.
    levelModule (g, { 30.0f, 22.0f, 164.0f, 142.0f }, "INPUT", layout::inputMeterL, layout::inputKnob, true);
    levelModule (g, { 286.0f, 22.0f, 164.0f, 142.0f }, "OUTPUT", layout::outputMeterL, layout::outputKnob, false);
    centreModule (g, { 198.0f, 22.0f, 84.0f, 142.0f }, style);
}
} // namespace rack
