/*
 * Runs the plug-in for whichever product thisProduct() describes. The constructor creates the
 * pedals first, because the parameter counts are read from pedals[0]. It then builds the parameter
 * tree, seeds the atomic mirrors from it and only then starts listening. parameterChanged writes
 * the mirrors and processBlock reads them once per block. Each block ramps the input gain, runs
 * the optional core processor and one pedal per input channel, then ramps the output gain while
 * raising the peak cells. Saved state goes through PresetXmlSerializer, and a successful load
 * resyncs the mirrors.
 */
#include "core/PluginProcessor.h"

#include "core/AlignedFloats.h"
#include "core/PresetXmlSerializer.h"
#include "core/ScopedFlushToZero.h"
#include "core/ZPedalsProduct.h"
#include "core/ZorvaneUtils.h"
#include "dsp/ZVector_vDSP.h"
#include "editor/PluginEditor.h"

#include <cmath>

// The mirrors and peak cells are shared with other threads without locks.
static_assert (std::atomic<float>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

namespace
{
// At the default level of 0.5 the input gain is 0.75 and the output gain is 1.3333, and their
// product is exactly unity.
constexpr float inputGainFactor = 1.5f;
constexpr float outputGainFactor = 2.6666667f; // nearest float to 8/3
constexpr int rampBufferFactor = 4;

// Linear 0..1 with no step and a skew of 1, so a normalised value and a real value are the same
// number.
juce::NormalisableRange<float> levelRange()
{
    return { 0.0f, 1.0f, 0.0f, 1.0f, false };
}

// A null product string becomes an empty name.
juce::String productText (const char* text)
{
    return text != nullptr ? juce::String (juce::CharPointer_UTF8 (text)) : juce::String();
}

// Every parameter lives in 0..1. The framework library clamps what a host
// sends but lets NaN through (from automation or from a saved "nan"); a NaN
// mirror would turn every later block into NaN, so the mirror keeps what
// it had instead.
float mirrorValue (float newValue, float previous) noexcept
{
    if (std::isnan (newValue))
        return previous;

    return juce::jlimit (0.0f, 1.0f, newValue);
}
} // namespace

// parameterIds reads product, which is declared and therefore initialised before it.
ZPedalsAudioProcessor::ZPedalsAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      product (thisProduct()),
      parameters (*this, nullptr),
      parameterIds (product)
{
    // The pedals must exist before createParameters, since numSliderParameters and
    // numButtonParameters ask pedals[0] for its counts.
    pedals.resize (numPedals);

    if (product.createCoreProcessor != nullptr)
        coreProcessor = product.createCoreProcessor();

    for (auto& pedal : pedals)
        pedal = product.createPedal();

    // The mirrors are seeded from the new tree before any listener is registered, so no callback
    // can race the initial values.
    createParameters();
    parameters.state = juce::ValueTree (ParameterIds::parametersNodeId);
    initFromParameters();
    setListening (true);
}

ZPedalsAudioProcessor::~ZPedalsAudioProcessor()
{
    // setListening counts the parameters through pedals[0], so it has to run while the pedals
    // still exist.
    freeWorkBuffers();
    setListening (false);

    // The core processor feeds the pedals, so it goes first; then the pedals, last first.
    coreProcessor.reset();

    for (auto it = pedals.rbegin(); it != pedals.rend(); ++it)
        it->reset();
}

int ZPedalsAudioProcessor::numSliderParameters() const
{
    // For example, a pedal reporting 5 sliders in a product with 4 identifiers yields 4
    // parameters.
    return juce::jmin (pedals[0]->getNbSliders(), numSliderMirrors());
}

int ZPedalsAudioProcessor::numButtonParameters() const
{
    return juce::jmin (pedals[0]->getNbButtons(), ParameterIds::maxButtons);
}

void ZPedalsAudioProcessor::createParameters()
{
    parameters.createAndAddParameter (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { ParameterIds::inputLevelPropStr, 1 }, ParameterIds::inputLevelName, levelRange(), 0.5f));
    parameters.createAndAddParameter (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { ParameterIds::outputLevelPropStr, 1 }, ParameterIds::outputLevelName, levelRange(), 0.5f));
    parameters.createAndAddParameter (std::make_unique<juce::AudioParameterBool> (
        juce::ParameterID { ParameterIds::bypassPropStr, 1 }, ParameterIds::bypassName, false));

    // Each slider is registered as "pslider" plus its index, with a default of 0.5.
    for (int k = 0; k < numSliderParameters(); ++k)
        parameters.createAndAddParameter (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { parameterIds.sliderIds[k], 1 }, parameterIds.sliderNames[k], levelRange(), 0.5f));

    // With maxButtons at 1 this loop runs at most once, so index 0 and k name the same entry.
    for (int k = 0; k < numButtonParameters(); ++k)
        parameters.createAndAddParameter (std::make_unique<juce::AudioParameterBool> (
            juce::ParameterID { parameterIds.buttonIds[0], 1 }, parameterIds.buttonNames[k], false));
}

// Uses the same counts as createParameters, so every add has a matching remove.
void ZPedalsAudioProcessor::setListening (bool shouldListen)
{
    auto apply = [this, shouldListen] (const juce::String& id)
    {
        if (shouldListen)
            parameters.addParameterListener (id, this);
        else
            parameters.removeParameterListener (id, this);
    };

    apply (ParameterIds::inputLevelPropStr);
    apply (ParameterIds::outputLevelPropStr);
    apply (ParameterIds::bypassPropStr);

    for (int k = 0; k < numSliderParameters(); ++k)
        apply (parameterIds.sliderIds[k]);

    for (int k = 0; k < numButtonParameters(); ++k)
        apply (parameterIds.buttonIds[0]);
}

const juce::String ZPedalsAudioProcessor::getName() const
{
    return productText (product.shortName);
}

bool ZPedalsAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Two pedals and two peak cells: a third input channel would have no
    // pedal to go to. Any output count works, since outputs beyond the inputs
    // are cleared and each input keeps its own pedal whatever the outputs are.
    return layouts.getMainInputChannels() <= numPedals;
}

void ZPedalsAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    auto storeLevel = [newValue] (std::atomic<float>& mirror)
    {
        mirror.store (mirrorValue (newValue, mirror.load (std::memory_order_relaxed)), std::memory_order_relaxed);
    };

    // Level parameters keep their previous mirror value when the new value is NaN, and are clamped
    // to 0..1 otherwise.
    if (parameterID == ParameterIds::inputLevelPropStr)
        storeLevel (inputLevel);
    else if (parameterID == ParameterIds::outputLevelPropStr)
        storeLevel (outputLevel);
    else if (parameterID == ParameterIds::bypassPropStr)
        bypass.store (newValue > 0.5f, std::memory_order_relaxed);
    else if (parameterID.startsWith (ParameterIds::pedalSliderParamPrefix))
    {
        // With no mirrors, the clamp range would be 0 to -1, so the update is skipped.
        if (numSliderMirrors() > 0)
        {
            // The index comes from the trailing digits, so "pslider3" updates mirror 3 and any
            // larger number lands on the last mirror.
            const int k = juce::jlimit (0, numSliderMirrors() - 1, ZorvaneUtils::getLastDigitsFromString (parameterID));
            storeLevel (sliderValues[(size_t) k]);
        }
    }
    else if (parameterID.startsWith (ParameterIds::pedalButtonParamPrefix))
    {
        // A NaN value is ignored, and any other nonzero value switches the button on.
        if (! std::isnan (newValue))
            buttonValues[0].store (newValue != 0.0f, std::memory_order_relaxed);
    }
}

void ZPedalsAudioProcessor::initFromParameters()
{
    // A parameter missing from the tree reads as 0.
    auto valueOf = [this] (const juce::String& id)
    {
        const auto* raw = parameters.getRawParameterValue (id);
        return raw != nullptr ? raw->load() : 0.0f;
    };

    // A NaN in the tree leaves the current mirror value in place.
    const float in = mirrorValue (valueOf (ParameterIds::inputLevelPropStr), inputLevel.load());
    const float out = mirrorValue (valueOf (ParameterIds::outputLevelPropStr), outputLevel.load());

    inputLevel.store (in);
    // Setting applied equal to target means the next block runs without a ramp.
    inputLevelApplied.store (in);
    outputLevel.store (out);
    outputLevelApplied.store (out);
    bypass.store (valueOf (ParameterIds::bypassPropStr) >= 0.5f);

    for (int k = 0; k < numSliderMirrors(); ++k)
        sliderValues[(size_t) k].store (mirrorValue (valueOf (parameterIds.sliderIds[k]), sliderValues[(size_t) k].load()));

    buttonValues[0].store (valueOf (parameterIds.buttonIds[0]) >= 0.5f);
}

void ZPedalsAudioProcessor::allocWorkBuffers (int blockSize)
{
    // The product's buffer count is clamped to 0..5, and each buffer holds its factor times the
    // block size, so factor 2 at 512 samples gives 1024 floats.
    const int count = juce::jlimit (0, maxWorkBuffers, product.numWorkBuffers);

    for (int i = 0; i < maxWorkBuffers; ++i)
    {
        AlignedFloats::release (workBuffers[i]);

        // A failed allocation leaves that pointer null, which is what the pedals are told to
        // expect.
        if (i < count)
            workBuffers[i] = AlignedFloats::allocate ((std::int64_t) product.workBufferFactors[i] * blockSize);
    }

    AlignedFloats::release (rampBuffer);
    rampBuffer = AlignedFloats::allocate ((std::int64_t) rampBufferFactor * blockSize);
    // The size is recorded even if an allocation came back null.
    workBufferSize = blockSize;
}

void ZPedalsAudioProcessor::freeWorkBuffers() noexcept
{
    for (auto*& buffer : workBuffers)
        AlignedFloats::release (buffer);

    AlignedFloats::release (rampBuffer);
    // Setting the size to 0 makes the next non-empty block reallocate, even when no prepare came
    // first.
    workBufferSize = 0;
}

void ZPedalsAudioProcessor::prepareToPlay (double sampleRate, int blockSize)
{
    // Slots beyond the pedal's sliders stay at 0.
    float sliders[ParameterIds::maxSliders] = {};

    for (int k = 0; k < juce::jmin (pedals[0]->getNbSliders(), numSliderMirrors()); ++k)
        sliders[k] = sliderValues[(size_t) k].load();

    bool button = false;

    if (pedals[0]->getNbButtons() > 0)
        button = buttonValues[0].load();

    // The buffers are allocated before any prepare call, because the core processor and the pedals
    // receive them.
    allocWorkBuffers (blockSize);

    if (coreProcessor != nullptr)
        coreProcessor->prepareCoreToPlay (sampleRate, blockSize, highQuality, &button, sliders, bypass.load(), workBuffers);

    // Only pedals with an input channel are prepared, so a mono input prepares pedal 0 alone.
    const int channels = juce::jmin (getTotalNumInputChannels(), numPedals);

    for (int ch = 0; ch < channels; ++ch)
        pedals[(size_t) ch]->prepareToPlay (sampleRate, blockSize, highQuality, &button, sliders, workBuffers);
}

void ZPedalsAudioProcessor::releaseResources()
{
    freeWorkBuffers();
}

// When the level changed since the last block, the gain runs from applied to target across the
// block; otherwise it is a single constant. For example, applied 0.5 and target 1.0 with the input
// factor start at 0.75 and step by 0.75/512 over 512 samples.
void ZPedalsAudioProcessor::applyLevel (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                                        float applied, float target, float gainFactor,
                                        std::atomic<float>* peaks) noexcept
{
    // NaN compares unequal, so a NaN level takes the ramp path.
    const bool ramped = applied != target;

    if (ramped)
    {
        const float start = applied * gainFactor;
        const float step = ((target - applied) * gainFactor) / (float) numSamples;
        ZVector::ramp (start, step, rampBuffer, numSamples);
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        // numChannels never exceeds numPedals (2), so peaks[ch] stays inside the two-cell arrays.
        float* data = buffer.getWritePointer (ch);

        if (ramped)
            ZVector::multiply (data, rampBuffer, data, numSamples);
        else
            ZVector::multiplyScalar (data, gainFactor * target, data, numSamples);

        // Plain load and store: the editor's exchange with 0 may slip in
        // between, which costs at most this block's peak until the next tick.
        const float m = ZVector::maxMagnitude (data, numSamples);

        if (m > peaks[ch].load (std::memory_order_relaxed))
            peaks[ch].store (m, std::memory_order_relaxed);
    }
}

void ZPedalsAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The guard lives until return, so it covers the core processor, the pedals and both level
    // stages.
    const ScopedFlushToZero flushToZero;

    const int numSamples = buffer.getNumSamples();

    // An empty block returns here, before applyLevel divides by numSamples.
    if (numSamples < 1)
        return;

    // This is the one place processBlock allocates: a host block longer than the prepared size.
    if (numSamples > workBufferSize)
        allocWorkBuffers (numSamples);

    const int bufferChannels = buffer.getNumChannels();
    const int totalIn = juce::jmin (getTotalNumInputChannels(), bufferChannels);
    const int totalOut = juce::jmin (getTotalNumOutputChannels(), bufferChannels);
    // The layout check keeps this at two or fewer; the bound keeps the pedals safe regardless.
    const int numIn = juce::jmin (totalIn, numPedals);

    // Outputs beyond the inputs are silenced, so with 1 input and 2 outputs channel 1 is cleared.
    for (int ch = totalIn; ch < totalOut; ++ch)
        ZVector::clear (buffer.getWritePointer (ch), numSamples);

    const float inTarget = inputLevel.load (std::memory_order_relaxed);
    const float outTarget = outputLevel.load (std::memory_order_relaxed);
    const float inApplied = inputLevelApplied.load (std::memory_order_relaxed);
    const float outApplied = outputLevelApplied.load (std::memory_order_relaxed);
    // The mirrors are copied once, so every pedal in the block sees the same knob values even if
    // parameterChanged runs meanwhile.
    float sliders[ParameterIds::maxSliders];

    for (size_t k = 0; k < sliderValues.size(); ++k)
        sliders[k] = sliderValues[k].load (std::memory_order_relaxed);

    bool button = buttonValues[0].load (std::memory_order_relaxed);
    const bool hq = highQuality;
    const bool bypassed = bypass.load (std::memory_order_relaxed);
    const double sampleRate = getSampleRate();

    // The core processor keeps running while bypassed, so the pedals resume
    // in step with it.
    if (coreProcessor != nullptr)
        coreProcessor->processCore (sampleRate, numSamples, hq, &button, sliders, bypassed, workBuffers);

    applyLevel (buffer, numIn, numSamples, inApplied, inTarget, inputGainFactor, inputPeak);

    // When bypassed, the pedals are skipped, but both level stages still apply their gain and
    // update the peaks.
    if (! bypassed)
        for (int ch = 0; ch < numIn; ++ch)
            pedals[(size_t) ch]->processBlock (buffer.getWritePointer (ch), sampleRate, numSamples, hq,
                                               &button, sliders, workBuffers);

    applyLevel (buffer, numIn, numSamples, outApplied, outTarget, outputGainFactor, outputPeak);

    // The targets read at the top become the applied levels, so a change stored during this block
    // ramps in on the next one.
    inputLevelApplied.store (inTarget, std::memory_order_relaxed);
    outputLevelApplied.store (outTarget, std::memory_order_relaxed);
}

juce::AudioProcessorEditor* ZPedalsAudioProcessor::createEditor()
{
    return new ZPedalsAudioProcessorEditor (*this, parameters, parameterIds);
}

void ZPedalsAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    PresetXmlSerializer::write (parameters, destData);
}

void ZPedalsAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A rejected block leaves both the tree and the mirrors untouched. A parsed one reseeds them,
    // with no level ramp.
    if (PresetXmlSerializer::read (parameters, data, sizeInBytes) == PresetXmlSerializer::ReadResult::parsed)
        initFromParameters();
}

// The plug-in wrappers' factory.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Each call returns a new, independent processor.
    return new ZPedalsAudioProcessor();
}
