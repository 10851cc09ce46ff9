#pragma once

#include "core/ParameterIds.h"
#include "core/PedalProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

struct ZPedalsProduct;

// The one plug-in processor of every product. What differs between the
// products (pedal class, knob names, work buffers, core processor) comes
// from thisProduct(), read once in the constructor.
//
// Threads: parameterChanged may run on any thread and only stores mirrors;
// processBlock reads the mirrors once per block and never locks or
// allocates, except to grow the work buffers for a block longer than the
// prepared size.
class ZPedalsAudioProcessor : public juce::AudioProcessor,
                              public juce::AudioProcessorValueTreeState::Listener
{
public:
    static constexpr int maxWorkBuffers = 5;
    static constexpr int numPedals = 2;

    ZPedalsAudioProcessor();
    ~ZPedalsAudioProcessor() override;

    const juce::String getName() const override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int blockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // Copies the tree's current values into every mirror, the applied levels
    // included, so the next block starts at them without a ramp.
    void initFromParameters();

private:
    const ZPedalsProduct& product;
    float* workBuffers[maxWorkBuffers] = {};

public:
    juce::AudioProcessorValueTreeState parameters;
    const ParameterIds parameterIds;

private:
    float* rampBuffer = nullptr;
    int workBufferSize = 0;
    std::vector<std::unique_ptr<PedalProcessor>> pedals;

public:
    // Null in products without a core processor. Its display data is read by
    // the editor's timer.
    std::unique_ptr<PedalProcessor> coreProcessor;

    // Highest magnitude per channel since the editor last exchanged the cell
    // with 0. Only the audio thread raises them (load, compare, store).
    std::atomic<float> inputPeak[2] = { 0.0f, 0.0f };
    std::atomic<float> outputPeak[2] = { 0.0f, 0.0f };

private:
    const bool highQuality = true;
    std::atomic<bool> bypass { false };
    std::atomic<float> inputLevel { 0.5f };
    std::atomic<float> inputLevelApplied { 0.5f };
    std::atomic<float> outputLevel { 0.5f };
    std::atomic<float> outputLevelApplied { 0.5f };
    std::array<std::atomic<float>, ParameterIds::maxSliders> sliderValues {};
    std::array<std::atomic<bool>, ParameterIds::maxButtons> buttonValues {};

    int numSliderMirrors() const noexcept { return parameterIds.numSliderIds; }
    // Parameter loops follow the pedal's counts, bounded by what the
    // identifier arrays can name.
    int numSliderParameters() const;
    int numButtonParameters() const;

    void createParameters();
    void setListening (bool shouldListen);
    void allocWorkBuffers (int blockSize);
    void freeWorkBuffers() noexcept;
    void applyLevel (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                     float applied, float target, float gainFactor, std::atomic<float>* peaks) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZPedalsAudioProcessor)
};
