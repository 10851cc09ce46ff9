#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Horizontal slider strips: each paint shows the one frame of the slider's
// image strip that matches its value, drawn unscaled over the whole slider.
// Track and thumb are part of the strip's artwork, so the base class's own
// background and thumb drawing is switched off.
class LookAndFeel_LinearKnob : public juce::LookAndFeel_V4
{
public:
    LookAndFeel_LinearKnob() = default;
    ~LookAndFeel_LinearKnob() override = default;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           const juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                     const juce::Slider::SliderStyle, juce::Slider&) override {}
    void drawLinearSliderThumb (juce::Graphics&, int, int, int, int, float, float, float,
                                const juce::Slider::SliderStyle, juce::Slider&) override {}
};
