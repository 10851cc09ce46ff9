#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "core/PedalProcessor.h"
#include "editor/EmbeddedPicture.h"
#include "editor/LookAndFeelClasses.h"
#include "editor/PedalPanel.h"
#include "editor/ZSlider.h"
#include "editor/ZToggleButton.h"

class ParameterIds;

// The face of the drive and high-gain pedals: Gain, Bass, Middle, Treble and
// Level knobs, the cabinet-simulation switch, the footswitch on "pbypass" and
// an LED lit while the pedal is engaged. The pedal's artwork is part of the
// main panel's background; this panel draws only the LED and its controls.
class KRVLPanel : public PedalPanel,
                  private KRVLPedal
{
public:
    static constexpr int numSliders = 5;
    static constexpr int numButtons = 1;

    KRVLPanel (juce::AudioProcessorValueTreeState& parameters, const ParameterIds& parameterIds);
    ~KRVLPanel() override;

    // For a product's createPedalPanel.
    static std::unique_ptr<PedalPanel> create (juce::AudioProcessorValueTreeState& parameters,
                                               const ParameterIds& parameterIds)
    {
        return std::make_unique<KRVLPanel> (parameters, parameterIds);
    }

    void paint (juce::Graphics&) override;
    void resized() override;

    int getNbSliders() const override { return numSliders; }
    int getNbButtons() const override { return numButtons; }

    static const juce::String slidersTooltipString[numSliders];
    static const juce::String buttonsTooltipString[numButtons];

    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<ZToggleButton> buttons[numButtons];   // 0: cabinet simulation
    std::unique_ptr<ZToggleButton> bypassSwitch;
    std::unique_ptr<ZSlider> sliders[numSliders];         // Gain, Bass, Middle, Treble, Level
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments[numSliders];
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments[numButtons];
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    LookAndFeel_RotaryKnob knobLookAndFeel;
    LookandFeel_pushButton footswitchLookAndFeel;
    LookandFeel_toggleButton buttonLookAndFeel;

private:
    EmbeddedPicture ledPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KRVLPanel)
};
