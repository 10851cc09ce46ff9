#include "Meter.h"
#include "Led.h"

namespace meter
{
namespace
{
juce::Colour hueOf (int segment)
{
    if (segment >= 21)
        return juce::Colour (0xffff2a1c);
    if (segment >= 16)
        return juce::Colour (0xffffd21e);
    return juce::Colour (0xff3cff4a);
}
} // namespace

void drawBar (juce::Graphics& g, juce::Rectangle<float> area, int lit)
{
    // Segments 4 pixels wide at a 5 pixel pitch, rows 2 to 7 of the bar, so
    // that two bars stacked with one shared row leave an even gap.
    const float pitch = 5.0f;
    const float left = area.getX() + 3.0f;
    for (int i = 0; i < segments; ++i)
    {
        const juce::Rectangle<float> seg (left + pitch * (float) i, area.getY() + 2.0f, 4.0f, 6.0f);
        const auto hue = hueOf (i);
        if (i < lit)
        {
            g.setColour (hue.withAlpha (0.22f));
            g.fillRoundedRectangle (seg.expanded (1.0f, 0.8f), 1.5f);
        }
        led::drawSegment (g, seg, i < lit ? 1.0f : 0.0f, hue);
    }
}

void drawWindow (juce::Graphics& g, juce::Rectangle<float> bars)
{
    const auto glass = bars.expanded (3.0f, 3.0f);
    // Bezel around the glass.
    juce::ColourGradient rim (juce::Colours::black.withAlpha (0.8f), glass.getTopLeft(),
                              juce::Colours::white.withAlpha (0.3f), glass.getBottomRight(), false);
    g.setGradientFill (rim);
    g.fillRoundedRectangle (glass.expanded (1.5f), 3.0f);
    g.setColour (juce::Colour (0xff060607));
    g.fillRoundedRectangle (glass, 2.0f);
    // Glass reflection over the upper half, outside the bars themselves.
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.fillRect (glass.withHeight (3.0f).reduced (1.0f, 0.0f));
}
} // namespace meter
