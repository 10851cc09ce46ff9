/*
 * Builds one level panel from a layout: a rotary knob attached to the layout's parameter, a
 * disabled button that shows nothing and only carries the meter's tooltip, and two meter strips.
 * The editor's timer writes levelL and levelR and repaints, and paint copies one 10-pixel-high
 * frame from each strip. Layout points are in main-panel coordinates, so resized and drawBar
 * subtract the panel's own position.
 */
#include "editor/LevelPanel.h"

LevelPanel::LevelPanel (juce::AudioProcessorValueTreeState& tree, const LevelPanelLayout& panelLayout)
    : parameters (tree), layout (panelLayout)
{
    levelSlider = std::make_unique<ZSlider>();
    levelSlider->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    levelSlider->setRange (0.0, 1.0, 0.0);
    levelSlider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    levelSlider->setTooltip (layout.knobTooltip);
    setControlPicture (*levelSlider, layout.knobPicture);
    levelSlider->setLookAndFeel (&knobLookAndFeel);
    addAndMakeVisible (*levelSlider);

    levelAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        parameters, layout.parameterId, *levelSlider);

    vuHotspot.setLookAndFeel (&hotspotLookAndFeel);
    vuHotspot.setEnabled (false);   // clicks neither toggle it nor do anything else
    vuHotspot.setTooltip (layout.hotspotTooltip);
    addAndMakeVisible (vuHotspot);
}

LevelPanel::~LevelPanel()
{
    // The looks are declared after the controls and so are destroyed first; clearing them here
    // keeps the controls from pointing at freed looks.
    levelSlider->setLookAndFeel (nullptr);
    vuHotspot.setLookAndFeel (nullptr);
}

void LevelPanel::resized()
{
    // Example: the output knob at x 324, y 96, with the panel at 288, 30, lands at local 36, 66.
    levelSlider->setBounds (layout.knobAt.x - getX(), layout.knobAt.y - getY(), knobSize, knobSize);
    vuHotspot.setBounds (layout.hotspot);
}

void LevelPanel::paint (juce::Graphics& g)
{
    // The right bar starts on the left bar's last row and is drawn over it.
    drawBar (g, layout.leftBarPicture, layout.leftBarAt, levelL);
    drawBar (g, layout.rightBarPicture, layout.rightBarAt, levelR);
}

void LevelPanel::drawBar (juce::Graphics& g, const EmbeddedPicture& picture, juce::Point<int> at, int level) const
{
    const auto topLeft = at - getPosition();
    // The source y picks the frame: level 3 reads rows 30 to 39 of the strip.
    g.drawImage (loadCachedImage (picture), topLeft.x, topLeft.y, barWidth, barHeight,
                 0, barHeight * level, barWidth, barHeight);
}
