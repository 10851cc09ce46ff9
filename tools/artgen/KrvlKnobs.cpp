// Knob strips shared by the drive and high-gain pedals: the five pedal
// knobs (with alpha, over any enclosure) and the two rack level knobs
// (opaque, cut from the rack they sit on).
#include "Canvas.h"
#include "Knob.h"
#include "Layout.h"
#include "Products.h"
#include "RackArt.h"
#include "Strip.h"

namespace
{
// 61 frames across the 270 degree sweep: frame 0 at the minimum, frame 60 at the maximum.
constexpr int knobFrames = 61;

// Gain and level knob: a larger skirt and a machined metal cap with a dark line across it.
knob::SkirtedStyle bigPedalKnob()
{
    knob::SkirtedStyle s;
    s.skirtRadius = 29.0f;
    s.capRadius = 19.5f;
    s.metalCap = true;
    s.capPointer = juce::Colour (0xff141414);
    s.pointerWidth = 2.4f;
    s.knurls = 40;
    return s;
}

knob::SkirtedStyle eqPedalKnob()
{
    knob::SkirtedStyle s;
    s.skirtRadius = 26.0f;
    s.capRadius = 16.5f;
    s.knurls = 32;
    s.pointerWidth = 2.1f;
    return s;
}

knob::SkirtedStyle rackKnob()
{
    knob::SkirtedStyle s;
    // A zero skirt radius draws the knob without a skirt.
    s.skirtRadius = 0.0f;
    s.capRadius = 19.5f;
    s.metalCap = true;
    s.metal = juce::Colour (0xffb9bcc2);
    s.body = juce::Colour (0xff3a3d42);
    s.capPointer = juce::Colour (0xffe8402a);
    s.pointerWidth = 2.6f;
    s.knurls = 44;
    s.shadowOffset = 2.0f;
    return s;
}
} // namespace

void drawKrvlPictures (PictureSet& out)
{
    // Each pedal strip has 72 px square frames with the knob centred at 36.
    const auto pedalStrip = [] (const knob::SkirtedStyle& style)
    {
        return makeStrip (72, 72, knobFrames, [&] (juce::Graphics& g, int i, int n)
        {
            knob::drawSkirted (g, { 36.0f, 36.0f }, knob::angleOfFrame (i, n), style);
        });
    };
    out["KnobKRVLGain"] = pedalStrip (bigPedalKnob());
    // Level reuses the gain strip's image instead of drawing it again.
    out["KnobKRVLLevel"] = out["KnobKRVLGain"];
    const auto eq = pedalStrip (eqPedalKnob());
    out["KnobKRVLBass"] = eq;
    out["KnobKRVLMiddle"] = eq;
    out["KnobKRVLTreble"] = eq;

    // The rack is drawn alone on a canvas 8 px taller than it, and the level knob strips are cut
    // over it, so their frames are opaque.
    Canvas rackCanvas (layout::windowWidth, rack::height + 8, false);
    rack::draw (rackCanvas.g(), {});
    const auto style = rackKnob();
    for (const auto& [name, area] : { std::pair<const char*, juce::Rectangle<int>> { "KRVLKnobInput", layout::inputKnob },
                                      { "KRVLKnobOutput", layout::outputKnob } })
        out[name] = makeStripOver (rackCanvas, area, knobFrames, [&] (juce::Graphics& g, int i, int n)
        {
            // Centre 33 is half of the 66 px input and output knob rectangles.
            knob::drawSkirted (g, { 33.0f, 33.0f }, knob::angleOfFrame (i, n), style);
        });
}
