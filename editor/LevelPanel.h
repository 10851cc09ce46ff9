#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "editor/EmbeddedPicture.h"
#include "editor/LookAndFeelClasses.h"
#include "editor/ZSlider.h"

// What tells the input panel from the output panel. Points are in main-panel
// coordinates, the hotspot in the panel's own.
struct LevelPanelLayout
{
    juce::String parameterId;
    juce::String knobTooltip;
    EmbeddedPicture knobPicture;
    juce::Point<int> knobAt;
    juce::Rectangle<int> hotspot;
    juce::String hotspotTooltip;
    EmbeddedPicture leftBarPicture;
    juce::Point<int> leftBarAt;
    EmbeddedPicture rightBarPicture;
    juce::Point<int> rightBarAt;
};

// A level knob bound to its parameter and a stereo peak meter of two image
// strips, whose frames the editor's timer sets through levelL and levelR.
class LevelPanel : public juce::Component
{
public:
    static constexpr int knobSize = 66;
    static constexpr int barWidth = 126;
    static constexpr int barHeight = 10;

    LevelPanel (juce::AudioProcessorValueTreeState& parameters, const LevelPanelLayout& layout);
    ~LevelPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<ZSlider> levelSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> levelAttachment;
    juce::ToggleButton vuHotspot;   // invisible; only carries the meter's tooltip
    int levelL = 0;                 // meter frames, 0..24
    int levelR = 0;
    LookAndFeel_RotaryKnob knobLookAndFeel;
    LookandFeel_TransparentButton hotspotLookAndFeel;

private:
    void drawBar (juce::Graphics&, const EmbeddedPicture&, juce::Point<int> at, int level) const;

    const LevelPanelLayout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelPanel)
};
