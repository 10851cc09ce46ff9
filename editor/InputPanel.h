#pragma once

#include "editor/LevelPanel.h"

// Top left: the input level knob and the input meter.
class InputPanel : public LevelPanel
{
public:
    explicit InputPanel (juce::AudioProcessorValueTreeState& parameters);
};
