/*
 * Prints and assembles the pedal face shared by the drive and high-gain products, then cuts its
 * two-state controls from it. printFace lays down the style's decoration, the knob dot scales and
 * legends, the cabinet switch legends, the LED bezel and the footswitch ring, with the logo last
 * so it covers earlier print in its area. drawBackground paints the floor, the cables, the
 * enclosure carrying that face, and the rack. addPictures draws the background once and builds
 * each two-frame strip over it, frame 1 being the pressed, on or lit state.
 */
#include "KrvlFace.h"
#include "Hardware.h"
#include "Knob.h"
#include "Layout.h"
#include "Led.h"
#include "Lettering.h"
#include "Strip.h"
#include "Switches.h"

namespace krvl
{
using juce::Colour;
namespace Colours = juce::Colours;
using juce::Font;
using juce::Graphics;
using juce::Justification;
using juce::Point;
using juce::Rectangle;

namespace
{
// Centres the legend in a 90 px wide box 3 px taller than the font (14 px at the default 11 px
// height).
void label (Graphics& g, const FaceStyle& st, const juce::String& s, Point<float> centre)
{
    lettering::printed (g, s, Rectangle<float> (90.0f, st.labelHeight + 3.0f).withCentre (centre),
                        Justification::centred, Font (st.labelFont, st.labelHeight, Font::bold), st.ink,
                        st.labelTracking);
}

void printFace (Graphics& g, const FaceStyle& st)
{
    if (st.decorate)
        st.decorate (g);

    // Holds a reference to the layout rectangle; the big knobs get a wider scale and legend offset
    // because their strips use a 29 px skirt against 26 px for the EQ knobs.
    struct KnobMark { const Rectangle<int>& where; const char* name; bool big; };
    const KnobMark knobs[] {
        { layout::gainKnob, "GAIN", true }, { layout::bassKnob, "BASS", false },
        { layout::middleKnob, "MIDDLE", false }, { layout::trebleKnob, "TREBLE", false },
        { layout::levelKnob, "LEVEL", true },
    };
    for (const auto& k : knobs)
    {
        const auto c = layout::centreOf (k.where);
        // Eleven dots across the sweep, 33.5 px out around gain and level, 31 px around the EQ
        // knobs.
        knob::drawDotScale (g, c, k.big ? 33.5f : 31.0f, 11, st.ink.withAlpha (0.85f), 0.95f);
        label (g, st, k.name, c.translated (0.0f, k.big ? -42.0f : -41.0f));
    }

    // Cabinet switch: legend above, positions to the right.
    const auto sw = layout::centreOf (layout::cabSwitch);
    label (g, st, "CAB SIM", sw.translated (0.0f, -35.0f));
    const auto small = Font (st.labelFont, st.labelHeight * 0.72f, Font::bold);
    // The boxes sit 30 px right of the switch centre and 13 px above or below it; left-justified,
    // so the words start 18 px right of centre.
    lettering::printed (g, "ON", Rectangle<float> (24.0f, 10.0f).withCentre (sw.translated (30.0f, -13.0f)),
                        Justification::centredLeft, small, st.ink, 0.1f);
    lettering::printed (g, "OFF", Rectangle<float> (24.0f, 10.0f).withCentre (sw.translated (30.0f, 13.0f)),
                        Justification::centredLeft, small, st.ink, 0.1f);

    // LED bezel and footswitch ring.
    hardware::bezelRing (g, layout::centreOf (layout::led), 9.8f, 6.2f);
    // The ring follows the 75 px footswitch rectangle: a faint 74 px disc and outline just inside
    // it, and a thin 79 px ring just outside.
    const auto fs = layout::centreOf (layout::footswitch);
    g.setColour (st.ink.withAlpha (0.16f));
    g.fillEllipse (Rectangle<float> (74.0f, 74.0f).withCentre (fs));
    g.setColour (st.ink.withAlpha (0.6f));
    g.drawEllipse (Rectangle<float> (74.0f, 74.0f).withCentre (fs), 1.3f);
    g.drawEllipse (Rectangle<float> (79.0f, 79.0f).withCentre (fs), 0.6f);

    if (st.logo)
        st.logo (g, logoArea);
}
} // namespace

void drawBackground (Canvas& canvas, const FaceStyle& st)
{
    auto& g = canvas.g();
    const auto floorArea = Rectangle<float> (0.0f, (float) rack::height, (float) layout::windowWidth,
                                             (float) (layout::windowHeight - rack::height));
    enclosure::drawFloor (g, floorArea, st.floor, st.floorTone, st.box.seed + 100);

    // Cables into the jacks: input on the right side, output on the left.
    hardware::jackWithCable (g, { enclosureArea.getRight(), 262.0f }, false, { 470.0f, 700.0f }, st.cable);
    // Both cables end at y 700, below the 672 px window, so they run out of the picture at its
    // bottom; the enclosure is painted after them.
    hardware::jackWithCable (g, { enclosureArea.getX(), 262.0f }, true, { 10.0f, 700.0f }, st.cable);

    enclosure::draw (g, enclosureArea, st.box, [&] (Graphics& face) { printFace (face, st); });
    rack::draw (g, st.rack);
}

void addPictures (PictureSet& out, const FaceStyle& st, const juce::String& backgroundName,
                  const juce::String& footswitchName, const juce::String& cabSwitchName, const juce::String& ledName)
{
    // Drawn first because every strip below is cut from this canvas, so its frames match what lies
    // under them.
    Canvas bg (layout::windowWidth, layout::windowHeight, false);
    drawBackground (bg, st);
    out[backgroundName] = bg.image();

    out[footswitchName] = makeStripOver (bg, layout::footswitch, 2, [&] (Graphics& g, int i, int)
    {
        // Frame centres are half of each layout rectangle: 37.5 of the 75 px footswitch, 25 of the
        // 50 px switch, 7.5 of the 15 px LED.
        switches::drawFootswitch (g, { 37.5f, 37.5f }, i == 1, st.metal);
    });
    out[cabSwitchName] = makeStripOver (bg, layout::cabSwitch, 2, [&] (Graphics& g, int i, int)
    {
        switches::drawToggle (g, { 25.0f, 25.0f }, i == 1, st.metal);
    });
    out[ledName] = makeStripOver (bg, layout::led, 2, [&] (Graphics& g, int i, int)
    {
        led::drawLens (g, { 7.5f, 7.5f }, 5.6f, i == 1, st.ledHue, 7.5f);
    });
}
} // namespace krvl
