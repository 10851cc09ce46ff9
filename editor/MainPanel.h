#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "editor/FadePanel.h"
#include "editor/InfoPanel.h"
#include "editor/InputPanel.h"
#include "editor/LookAndFeelClasses.h"
#include "editor/OutputPanel.h"
#include "editor/PedalPanel.h"
#include "editor/PedalSelectPanel.h"

class ParameterIds;

// Draws the product's background and owns, stacks and lays out every panel.
// Bottom to top: input panel, output panel, top bar, information overlay,
// pedal panel, fade panel. The members are open to the panels that act on
// others (the top bar's information action, the overlay) and to the editor's
// timer. Declaration order matters: the destructor relies on it.
class MainPanel : public juce::Component
{
public:
    MainPanel (juce::AudioProcessorValueTreeState& parameters, const ParameterIds& parameterIds);
    ~MainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::AudioProcessorValueTreeState& parameters;
    const ParameterIds& parameterIds;
    std::unique_ptr<FadePanel> fadePanel;
    std::unique_ptr<InfoPanel> infoPanel;
    std::unique_ptr<PedalPanel> pedalPanel;
    std::unique_ptr<InputPanel> inputPanel;
    std::unique_ptr<OutputPanel> outputPanel;
    std::unique_ptr<PedalSelectPanel> pedalSelectPanel;
    LookandFeel_ToolTip tooltipLookAndFeel;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;   // exists while tooltips are switched on
    double lastSampleRate = 0.0;                          // the rate the overlay's text shows

    static constexpr int pedalPanelTop = 174;
    static constexpr int infoPanelWidth = 390;
    static constexpr int infoPanelHeight = 600;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPanel)
};
