/*
 * Test fixture that selects a test product variant and then builds the processor, so the processor
 * is constructed against that product. It pushes constant-valued blocks through the processor and
 * reads or writes parameters through its parameter tree.
 */
#pragma once

#include "core/PluginProcessor.h"
#include "tests/core/TestProduct.h"

#include <gtest/gtest.h>

#include <memory>

// A processor of the selected test product, with helpers to push blocks.
class ProcessorFixture
{
public:
    explicit ProcessorFixture (TestProduct::Variant variant = TestProduct::Variant::pedalWithButton)
    {
        // Runs before the processor is built: it resets the pedal counter and event log, so this
        // processor's pedals get indices 0 and 1.
        TestProduct::select (variant);
        processor = std::make_unique<ZPedalsAudioProcessor>();
    }

    ZPedalsAudioProcessor& proc() { return *processor; }
    TestProduct::RecordingPedal& pedal (int index) { return *TestProduct::pedal (index); }

    // A block of numChannels channels, every sample = value.
    static juce::AudioBuffer<float> constantBlock (int numChannels, int numSamples, float value)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);

        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, numSamples);

        return buffer;
    }

    juce::AudioBuffer<float> process (int numChannels, int numSamples, float value)
    {
        auto buffer = constantBlock (numChannels, numSamples, value);
        // Every call reuses the one midi member, and the caller gets the processed buffer back.
        processor->processBlock (buffer, midi);
        return buffer;
    }

    void setParameter (const juce::String& id, float normalisedValue)
    {
        // Takes a normalised 0..1 value, while parameterValue returns the raw stored value.
        processor->parameters.getParameter (id)->setValueNotifyingHost (normalisedValue);
    }

    float parameterValue (const juce::String& id)
    {
        return processor->parameters.getRawParameterValue (id)->load();
    }

    juce::MidiBuffer midi;
    std::unique_ptr<ZPedalsAudioProcessor> processor;
};
