#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "editor/LookAndFeelClasses.h"
#include "editor/ZToggleButton.h"

class MainPanel;

// The top bar: the bypass button, bound to "pbypass", and the information
// button, which opens the information overlay.
class PedalSelectPanel : public juce::Component
{
public:
    PedalSelectPanel (MainPanel& mainPanel, juce::AudioProcessorValueTreeState& parameters);
    ~PedalSelectPanel() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<ZToggleButton> bypassButton;
    std::unique_ptr<ZToggleButton> infoButton;   // lit while the overlay is open
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    LookandFeel_toggleButton buttonLookAndFeel;

    // The overlay opens this long after the click on the information button.
    static constexpr int infoOpenDelayMs = 100;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PedalSelectPanel)
};
