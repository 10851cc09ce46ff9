#include "editor/PluginEditor.h"
#include "core/PluginProcessor.h"

ZPedalsAudioProcessorEditor::ZPedalsAudioProcessorEditor (ZPedalsAudioProcessor& processor,
                                                          juce::AudioProcessorValueTreeState&,
                                                          const ParameterIds&)
    : juce::GenericAudioProcessorEditor (processor)
{
}
