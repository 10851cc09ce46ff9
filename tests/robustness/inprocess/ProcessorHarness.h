#pragma once

#include "common/ProductTable.h"
#include "core/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// One real processor of the product this executable is linked with, driven
// the way a host drives it, without any plug-in wrapper in between.
class ProcessorHarness
{
public:
    ProcessorHarness();

    ZPedalsAudioProcessor& processor() { return *proc; }
    const RobustProduct& product() const;

    // False (and the layout unchanged) when the processor refuses it.
    bool setLayout (int inputs, int outputs);
    int numChannels() const;

    void prepare (double sampleRate, int blockSize);
    void release() { proc->releaseResources(); }
    void process (juce::AudioBuffer<float>& buffer);

    // Every host-visible parameter, in host order.
    const juce::Array<juce::AudioProcessorParameter*>& parameters() const { return proc->getParameters(); }
    // Normalised values of every parameter, in host order.
    std::vector<float> values() const;
    // As a host's automation: normalised value, listeners notified.
    void set (int parameterIndex, float normalisedValue);
    void setAll (const std::vector<float>& normalisedValues);
    // A random setting of every parameter: switches 0 or 1, the rest in 0..1.
    std::vector<float> randomValues (juce::Random& random) const;
    bool isSwitch (int parameterIndex) const;
    int indexOf (const juce::String& parameterId) const;

    juce::MemoryBlock state();
    void setState (const juce::MemoryBlock& state);

private:
    std::unique_ptr<ZPedalsAudioProcessor> proc;
    juce::MidiBuffer midi;
};
