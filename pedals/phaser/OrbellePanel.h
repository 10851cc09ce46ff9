#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "core/PedalProcessor.h"
#include "editor/LookAndFeelClasses.h"
#include "editor/PedalPanel.h"
#include "editor/ZSlider.h"
#include "editor/ZToggleButton.h"
#include "pedals/phaser/LookAndFeel_LinearKnob.h"

class ParameterIds;

// The phaser's face: three preset switches (SLOW, MEDIUM, FAST PHASE), the
// Speed, Bias, Depth and Ramp slider strips, a speed LED strip that follows
// the oscillator's effective speed, and a lens image lit for the active
// preset or, when none is, for the third of the range the oscillator runs in.
//
// The switches keep no state of their own: which preset is lit is read again
// from the Speed slider and "pbypass" at every paint and every click, so host
// automation and the switches can never disagree.
class OrbellePanel : public PedalPanel,
                     private OrbellePedal
{
public:
    static constexpr int numSliders = 4;
    static constexpr int numPresets = 3;

    OrbellePanel (juce::AudioProcessorValueTreeState& parameters, const ParameterIds& parameterIds);
    ~OrbellePanel() override;

    // For a product's createPedalPanel.
    static std::unique_ptr<PedalPanel> create (juce::AudioProcessorValueTreeState& parameters,
                                               const ParameterIds& parameterIds)
    {
        return std::make_unique<OrbellePanel> (parameters, parameterIds);
    }

    void paint (juce::Graphics&) override;
    void resized() override;

    int getNbSliders() const override { return numSliders; }
    int getNbButtons() const override { return 0; }   // the presets own no parameter

    // data[0]: the oscillator's effective speed, 0 slowest .. 1 fastest.
    void setData (double* data, int count) override;

    static const juce::String slidersTooltipString[numSliders];
    static const juce::String phaseButtonTooltipString[numPresets];

    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<ZToggleButton> presetSwitches[numPresets];   // SLOW, MEDIUM, FAST
    LookAndFeel_LinearKnob sliderLookAndFeel;
    LookandFeel_pushButton switchLookAndFeel;
    std::unique_ptr<ZSlider> sliders[numSliders];                // Speed, Bias, Depth, Ramp
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments[numSliders];
    float speedIndicator = 0.0f;

private:
    bool isBypassed() const;
    int currentLitPreset() const;
    void applyPreset (int preset, const ParameterIds& parameterIds);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrbellePanel)
};
