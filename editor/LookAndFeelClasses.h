#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Looks that draw every control as one frame of its image strip; nothing is
// drawn with lines, fills or text. Operations not overridden keep
// LookAndFeel_V4's behaviour.

// Knobs: the frame follows the slider's proportional position.
class LookAndFeel_RotaryKnob : public juce::LookAndFeel_V4
{
public:
    LookAndFeel_RotaryKnob() = default;
    ~LookAndFeel_RotaryKnob() override = default;

    void drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                     const juce::Slider::SliderStyle, juce::Slider&) override {}
    void drawLinearSliderThumb (juce::Graphics&, int, int, int, int, float, float, float,
                                const juce::Slider::SliderStyle, juce::Slider&) override {}
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};

// On/off switches: frame 0 while off, frame 1 while on, whatever the mouse does.
class LookandFeel_toggleButton : public juce::LookAndFeel_V4
{
public:
    LookandFeel_toggleButton() = default;
    ~LookandFeel_toggleButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    void changeToggleButtonWidthToFitText (juce::ToggleButton&) override {}
    void drawTickBox (juce::Graphics&, juce::Component&, float, float, float, float,
                      bool, bool, bool, bool) override {}
    void drawDrawableButton (juce::Graphics&, juce::DrawableButton&, bool, bool) override {}
};

// Momentary buttons: the held-down frame shows only while the mouse holds the
// button; the toggle state plays no part.
class LookandFeel_pushButton : public LookandFeel_toggleButton
{
public:
    LookandFeel_pushButton() = default;
    ~LookandFeel_pushButton() override = default;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
};

// Invisible buttons that only carry a tooltip; they still take part in
// hit-testing.
class LookandFeel_TransparentButton : public juce::LookAndFeel_V4
{
public:
    LookandFeel_TransparentButton() = default;
    ~LookandFeel_TransparentButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool, bool) override {}
    void changeToggleButtonWidthToFitText (juce::ToggleButton&) override {}
    void drawTickBox (juce::Graphics&, juce::Component&, float, float, float, float,
                      bool, bool, bool, bool) override {}
    void drawDrawableButton (juce::Graphics&, juce::DrawableButton&, bool, bool) override {}
};

// Text fields that show light-grey text straight on the picture behind them.
class LookAndFeel_TransparentTextEditor : public juce::LookAndFeel_V4
{
public:
    LookAndFeel_TransparentTextEditor();
    ~LookAndFeel_TransparentTextEditor() override = default;
};

// The tooltip window: a light-grey box with a dark-grey frame, the text
// centred in bold, placed beside the pointer and flipped past the area's
// centre lines so it stays near the pointer without covering it.
class LookandFeel_ToolTip : public juce::LookAndFeel_V4
{
public:
    LookandFeel_ToolTip();
    ~LookandFeel_ToolTip() override = default;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    // The text as the window lays it out: bold, centred, lines balanced
    // within 400 pixels.
    static juce::TextLayout layoutText (const juce::String& text, juce::Colour colour);
};
