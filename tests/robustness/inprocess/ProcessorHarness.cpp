/*
 * Wraps one ZPedalsAudioProcessor and drives it as a host would: bus layout, prepare and release,
 * processBlock, normalised parameter access, and state save and load. Tests call prepare before
 * process. Parameter indexes follow the processor's getParameters() order throughout.
 */
#include "inprocess/ProcessorHarness.h"

ProcessorHarness::ProcessorHarness() : proc (std::make_unique<ZPedalsAudioProcessor>())
{
}

const RobustProduct& ProcessorHarness::product() const
{
    // The product is found by the processor's own name.
    return productNamed (proc->getName().toStdString());
}

bool ProcessorHarness::setLayout (int inputs, int outputs)
{
    // 1, 2, 3 and 6 channels map to mono, stereo, LCR and 5.1; any other count becomes a discrete
    // set.
    auto channels = [] (int n)
    {
        switch (n)
        {
            case 1:  return juce::AudioChannelSet::mono();
            case 2:  return juce::AudioChannelSet::stereo();
            case 3:  return juce::AudioChannelSet::createLCR();
            case 6:  return juce::AudioChannelSet::create5point1();
            default: return juce::AudioChannelSet::discreteChannels (n);
        }
    };

    // Starts from the current layout and changes bus 0 in each direction only; setBusesLayout
    // reports whether the processor accepted it.
    auto layout = proc->getBusesLayout();
    layout.inputBuses.getReference (0) = channels (inputs);
    layout.outputBuses.getReference (0) = channels (outputs);
    return proc->setBusesLayout (layout);
}

int ProcessorHarness::numChannels() const
{
    // The wider side, so one buffer can hold both the inputs and the outputs.
    return juce::jmax (proc->getTotalNumInputChannels(), proc->getTotalNumOutputChannels());
}

void ProcessorHarness::prepare (double sampleRate, int blockSize)
{
    // Rate and size are stored before prepareToPlay, as a host does, so the processor sees the
    // same values both ways.
    proc->setRateAndBufferSizeDetails (sampleRate, blockSize);
    proc->prepareToPlay (sampleRate, blockSize);
}

void ProcessorHarness::process (juce::AudioBuffer<float>& buffer)
{
    proc->processBlock (buffer, midi);
}

std::vector<float> ProcessorHarness::values() const
{
    std::vector<float> v;

    for (auto* p : parameters())
        v.push_back (p->getValue());

    return v;
}

void ProcessorHarness::set (int parameterIndex, float normalisedValue)
{
    // The index is not checked and must be in range.
    parameters()[parameterIndex]->setValueNotifyingHost (normalisedValue);
}

void ProcessorHarness::setAll (const std::vector<float>& normalisedValues)
{
    // Stops at the shorter of the two lists: extra values are ignored and parameters beyond the
    // list keep their values.
    for (size_t i = 0; i < normalisedValues.size() && (int) i < parameters().size(); ++i)
        set ((int) i, normalisedValues[i]);
}

bool ProcessorHarness::isSwitch (int parameterIndex) const
{
    return parameters()[parameterIndex]->isBoolean();
}

std::vector<float> ProcessorHarness::randomValues (juce::Random& random) const
{
    std::vector<float> v;

    for (int i = 0; i < parameters().size(); ++i)
        v.push_back (isSwitch (i) ? (float) random.nextInt (2) : random.nextFloat());

    return v;
}

int ProcessorHarness::indexOf (const juce::String& parameterId) const
{
    for (int i = 0; i < parameters().size(); ++i)
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters()[i]))
            if (withId->getParameterID() == parameterId)
                return i;

    // -1 when no parameter has that ID.
    return -1;
}

juce::MemoryBlock ProcessorHarness::state()
{
    juce::MemoryBlock block;
    proc->getStateInformation (block);
    return block;
}

void ProcessorHarness::setState (const juce::MemoryBlock& state)
{
    proc->setStateInformation (state.getData(), (int) state.getSize());
}
