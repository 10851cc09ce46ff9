// The four slider strips and the level knobs: the frame each shows for its
// parameter's value, and what the look draws for controls it cannot draw.
#include "OrbelleEditorRig.h"

#include <gtest/gtest.h>

using namespace OrbelleScreen;

TEST (SliderStrips, ShowTheFrameOfTheirParametersValue)
{
    // Speed's 87 frames run 0 to 86 and the others' 49 run 0 to 48, so 0.5 gives 43 and 24, and
    // 0.25 gives 21 and 12. The final 0.0 checks that each strip comes back down.
    const char* ids[] = { "pslider0", "pslider1", "pslider2", "pslider3" };
    // Speed has 87 frames, the others 49.
    const struct { float value; int speedFrame; int otherFrame; } steps[] = {
        { 0.0f, 0, 0 }, { 0.5f, 43, 24 }, { 0.25f, 21, 12 }, { 1.0f, 86, 48 }, { 0.0f, 0, 0 },
    };

    OrbelleEditorRig rig;
    for (int k = 0; k < 4; ++k)
        for (const auto& step : steps)
        {
            rig.setParameter (ids[k], step.value);
            EXPECT_EQ (frameShown (rig.snapshot(), sliders[k]), k == 0 ? step.speedFrame : step.otherFrame)
                << ids[k] << " at " << step.value;
        }
}

TEST (SliderStrips, OpenAtTheParametersValuesNotAtTheMiddle)
{
    OrbelleEditorRig rig;
    // The editor is closed before the parameters move, so the reopened strips can only learn the
    // values from the parameters themselves.
    rig.editor.reset();
    // Each value sits at an end of the range, so none of them is the middle value of 0.5.
    const float values[] = { 1.0f, 0.0f, 1.0f, 0.0f };
    for (int k = 0; k < 4; ++k)
        rig.setParameter ("pslider" + juce::String (k), values[k]);

    rig.editor.reset (dynamic_cast<ZPedalsAudioProcessorEditor*> (rig.processor.createEditor()));
    const auto shown = rig.snapshot();
    EXPECT_EQ (frameShown (shown, sliders[0]), 86);
    EXPECT_EQ (frameShown (shown, sliders[1]), 0);
    EXPECT_EQ (frameShown (shown, sliders[2]), 48);
    EXPECT_EQ (frameShown (shown, sliders[3]), 0);
}

TEST (SliderStrips, LevelKnobsUseOrbellesOwnStrips)
{
    OrbelleEditorRig rig;
    rig.setParameter ("inlevel", 1.0f);
    rig.setParameter ("outlevel", 0.0f);
    const auto shown = rig.snapshot();
    // Full input level shows the input strip's frame 60, and zero output level shows the output
    // strip's frame 0.
    EXPECT_EQ (frameShown (shown, inputKnob), 60);
    EXPECT_EQ (frameShown (shown, outputKnob), 0);
}

TEST (SliderStrips, LookDrawsNothingForAPlainSliderOrAZeroHeight)
{
    LookAndFeel_LinearKnob look;
    juce::Slider plain (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    // A ZSlider with the speed slider's picture but zero height; plain is a juce::Slider with no
    // picture at all.
    ZSlider flat;
    flat.setSliderStyle (juce::Slider::LinearHorizontal);
    flat.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);

    OrbelleEditorRig rig;   // its speed slider lends the picture
    const auto& speed = *rig.panel().sliders[0];
    flat.imageData = speed.imageData;
    flat.imageSize = speed.imageSize;

    for (juce::Slider* s : { &plain, static_cast<juce::Slider*> (&flat) })
    {
        s->setLookAndFeel (&look);
        s->setBounds (0, 0, 346, s == &plain ? 33 : 0);
        // Each slider is drawn into a fresh, fully transparent 346 by 33 image, so any pixel with
        // alpha above 0 is something the look drew.
        juce::Image image (juce::Image::ARGB, 346, 33, true);
        juce::Graphics g (image);
        look.drawLinearSlider (g, 0, 0, 346, 33, 10.0f, 0.0f, 346.0f, juce::Slider::LinearHorizontal, *s);

        bool blank = true;
        for (int y = 0; y < image.getHeight() && blank; ++y)
            for (int x = 0; x < image.getWidth() && blank; ++x)
                blank = image.getPixelAt (x, y).getAlpha() == 0;
        EXPECT_TRUE (blank) << (s == &plain ? "plain slider" : "zero height");
        // Detaches the look before the next pass and before look goes out of scope.
        s->setLookAndFeel (nullptr);
    }
}

TEST (SliderStrips, TooltipsNameWhatEachControlDoes)
{
    OrbelleEditorRig rig;
    auto& panel = rig.panel();
    // The texts must match exactly, including the ramp text's explanation after the dash.
    const char* sliderTips[] = { "Adjust phaser speed", "Adjust phaser bias", "Adjust phaser depth",
                                 "Adjust ramp time - Set how quickly the phaser speed responds to changes" };
    const char* switchTips[] = { "Select the 'SLOW PHASE' preset", "Select the 'MEDIUM PHASE' preset",
                                 "Select the 'FAST PHASE' preset" };

    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (panel.sliders[k]->getTooltip(), sliderTips[k]);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (panel.presetSwitches[k]->getTooltip(), switchTips[k]);
}
