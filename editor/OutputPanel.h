#pragma once

#include "editor/LevelPanel.h"

// Top right: the output level knob and the output meter.
class OutputPanel : public LevelPanel
{
public:
    explicit OutputPanel (juce::AudioProcessorValueTreeState& parameters);
};
