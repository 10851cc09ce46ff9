/*
 * Loads a plug-in through a JUCE format and runs it on stereo blocks as a table row. load
 * instantiates it and asks for a stereo main bus; when that bus has one channel in or out, load
 * makes a second instance so the two channels run as dual mono. Each instance gets its own scratch
 * buffer sized for its channels. process copies the block into those buffers, runs processBlock,
 * and copies the result back; the destructor releases each plug-in's resources.
 */
#include "tools/compare/HostedContestant.h"

namespace compare
{
namespace
{
std::unique_ptr<juce::AudioPluginInstance> instantiate (juce::AudioPluginFormat& format,
                                                        const juce::PluginDescription& description,
                                                        double sampleRate, int blockSize, juce::String& error)
{
    // Synchronous on the message thread (this one): neither format needs it free.
    return format.createInstanceFromDescription (description, sampleRate, blockSize, error);
}

// Asks for a stereo main bus; a plug-in that refuses keeps what it has.
void preferStereo (juce::AudioPluginInstance& plugin)
{
    auto layout = plugin.getBusesLayout();
    // A plug-in without a main input or output bus is left alone, and load refuses it afterwards.
    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return;
    // Already stereo in and out: nothing to change.
    if (layout.inputBuses[0].size() == 2 && layout.outputBuses[0].size() == 2)
        return;
    auto stereo = layout;
    stereo.inputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    stereo.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    // Only a supported layout is applied; otherwise the old layout stays, and one channel on
    // either side makes load use dual mono.
    if (plugin.checkBusesLayoutSupported (stereo))
        plugin.setBusesLayout (stereo);
}

int mainInputs (const juce::AudioPluginInstance& plugin)
{
    return plugin.getBusCount (true) > 0 ? plugin.getChannelCountOfBus (true, 0) : 0;
}

int mainOutputs (const juce::AudioPluginInstance& plugin)
{
    return plugin.getBusCount (false) > 0 ? plugin.getChannelCountOfBus (false, 0) : 0;
}
} // namespace

std::unique_ptr<HostedContestant> HostedContestant::load (juce::AudioPluginFormat& format,
                                                          const juce::PluginDescription& description,
                                                          ContestantInfo info, double sampleRate, int blockSize,
                                                          juce::String& error)
{
    auto first = instantiate (format, description, sampleRate, blockSize, error);
    if (first == nullptr)
    {
        // Keeps the format's own message when it gave one.
        if (error.isEmpty())
            error = "the plug-in did not instantiate";
        return nullptr;
    }
    preferStereo (*first);
    if (mainInputs (*first) < 1 || mainOutputs (*first) < 1)
    {
        error = "no audio input and output";
        return nullptr;
    }

    std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
    // One channel on either side of the main bus means two instances, one per stereo channel.
    const bool dualMono = mainInputs (*first) == 1 || mainOutputs (*first) == 1;
    plugins.push_back (std::move (first));
    if (dualMono)
    {
        auto second = instantiate (format, description, sampleRate, blockSize, error);
        // error holds whatever the format reported for the second instance.
        if (second == nullptr)
            return nullptr;
        plugins.push_back (std::move (second));
    }

    std::vector<Instance> instances;
    for (auto& plugin : plugins)
    {
        plugin->enableAllBuses();
        plugin->setRateAndBufferSizeDetails (sampleRate, blockSize);
        plugin->prepareToPlay (sampleRate, blockSize);
        // The buffer spans every input and output channel and at least 2, because process writes
        // two channels into it: 1 in and 4 out gives 4.
        const int channels = juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels(), 2);
        Instance instance { std::move (plugin), juce::AudioBuffer<float> (channels, blockSize) };
        instance.buffer.clear();
        instances.push_back (std::move (instance));
    }
    return std::unique_ptr<HostedContestant> (new HostedContestant (std::move (info), std::move (instances)));
}

HostedContestant::HostedContestant (ContestantInfo info, std::vector<Instance> list)
    : aboutThis (std::move (info)), instances (std::move (list))
{
}

HostedContestant::~HostedContestant()
{
    for (auto& instance : instances)
        instance.plugin->releaseResources();
}

void HostedContestant::process (juce::AudioBuffer<float>& stereo)
{
    const int n = stereo.getNumSamples();
    // One instance means a stereo main bus, since load makes two whenever either side has one
    // channel.
    if (instances.size() == 1)
    {
        // Stereo on the main bus; any other input (side chain, control
        // signals) stays silent.
        auto& buffer = instances[0].buffer;
        // Resizes to this block's length while keeping the allocation, so shorter blocks don't
        // reallocate.
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        buffer.copyFrom (0, 0, stereo, 0, 0, n);
        buffer.copyFrom (1, 0, stereo, 1, 0, n);
        // Channels past the stereo pair are cleared each block, so output left from the last call
        // never reaches the plug-in as input.
        for (int c = 2; c < buffer.getNumChannels(); ++c)
            buffer.clear (c, 0, n);
        instances[0].plugin->processBlock (buffer, noMidi);
        stereo.copyFrom (0, 0, buffer, 0, 0, n);
        stereo.copyFrom (1, 0, buffer, 1, 0, n);
        return;
    }
    // Dual mono: left goes to the first instance's channel 0 and right to the second's, and each
    // result comes back from channel 0.
    for (int channel = 0; channel < 2; ++channel)
    {
        auto& buffer = instances[(size_t) channel].buffer;
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        buffer.copyFrom (0, 0, stereo, channel, 0, n);
        for (int c = 1; c < buffer.getNumChannels(); ++c)
            buffer.clear (c, 0, n);
        instances[(size_t) channel].plugin->processBlock (buffer, noMidi);
        stereo.copyFrom (channel, 0, buffer, 0, 0, n);
    }
}
} // namespace compare
