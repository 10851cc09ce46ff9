#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ZPedalsAudioProcessor;
class ParameterIds;
class MainPanel;

// The plug-in's fixed 480 x 672 window. Its only child is the main panel;
// a 100 ms timer moves the level meters from the processor's peaks, keeps
// the overlay's sample-rate line current and feeds a core processor's
// display value to the pedal panel.
class ZPedalsAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    private juce::Timer
{
public:
    ZPedalsAudioProcessorEditor (ZPedalsAudioProcessor& processor,
                                 juce::AudioProcessorValueTreeState& parameters,
                                 const ParameterIds& parameterIds);
    ~ZPedalsAudioProcessorEditor() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    MainPanel& getMainPanel() const noexcept { return *mainPanel; }

    static constexpr int windowWidth = 480;
    static constexpr int windowHeight = 672;
    static constexpr int timerPeriodMs = 100;

private:
    void timerCallback() override;

    ZPedalsAudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState& parameters;
    const ParameterIds& parameterIds;
    std::unique_ptr<MainPanel> mainPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZPedalsAudioProcessorEditor)
};
