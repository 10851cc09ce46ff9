#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ZPedalsAudioProcessor;
class ParameterIds;

// Placeholder until the product editor lands: JUCE's generic editor.
class ZPedalsAudioProcessorEditor : public juce::GenericAudioProcessorEditor
{
public:
    ZPedalsAudioProcessorEditor (ZPedalsAudioProcessor& processor,
                                 juce::AudioProcessorValueTreeState& parameters,
                                 const ParameterIds& parameterIds);
};
