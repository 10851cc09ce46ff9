#pragma once

#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

namespace zpedals::host
{
// What the bundle's factory says about the plug-in, as a host reads it.
struct PluginIdentity
{
    juce::String name;          // the class name
    juce::String manufacturer;  // the factory's vendor
    juce::String category;      // VST3 sub-categories, e.g. "Fx|Zorvane"
    juce::String version;
    juce::String format;        // "VST3"
    juce::String file;
    int numInputChannels = 0;
    int numOutputChannels = 0;
};

// One parameter as the host sees it. VST3 parameter IDs are numbers (a hash of
// the plug-in's own string ID), so tests and tools address parameters by name.
struct ParameterInfo
{
    int index = 0;
    juce::String name;
    juce::String id;
    float defaultValue = 0.0f;  // normalised 0..1
    float value = 0.0f;         // normalised 0..1
    juce::String text;          // the plug-in's text for the current value
    bool isBoolean = false;
};

// A plug-in loaded from its built .vst3 bundle through JUCE's VST3 hosting
// code, exactly as a DAW would load it: nothing of the plug-in is linked in.
// Create, use and destroy it on the message thread (the VST3 rules); process()
// may run on any one thread at a time.
class HostedPlugin
{
public:
    // Loads the bundle's first plug-in class. Returns null and fills error
    // when the bundle is missing or refuses to load.
    static std::unique_ptr<HostedPlugin> load (const juce::File& bundle, juce::String& error);

    ~HostedPlugin();

    PluginIdentity identity() const;
    juce::AudioPluginInstance& instance() noexcept  { return *plugin; }

    //---- parameters ----------------------------------------------------------
    std::vector<ParameterInfo> parameters() const;
    juce::StringArray parameterNames() const;
    // Exact name first, then ignoring case; null when no parameter has it.
    juce::AudioProcessorParameter* findParameter (const juce::String& name) const;
    // Sets a normalised value as host automation does; false for an unknown name.
    bool setParameter (const juce::String& name, float normalisedValue);
    // The normalised value the host holds; throws std::out_of_range for an unknown name.
    float getParameter (const juce::String& name) const;

    //---- layout and processing -----------------------------------------------
    // Asks the plug-in for a main-bus layout of 1 (mono), 2 (stereo), 3 (L C R)
    // or more channels. Returns false, keeping the old layout, when refused.
    // Releases the plug-in first; call prepare() afterwards.
    bool setChannelLayout (int numInputs, int numOutputs);
    int numInputChannels() const   { return plugin->getTotalNumInputChannels(); }
    int numOutputChannels() const  { return plugin->getTotalNumOutputChannels(); }

    void prepare (double sampleRate, int maximumBlockSize);
    void release();
    bool isPrepared() const noexcept  { return prepared; }
    double sampleRate() const         { return plugin->getSampleRate(); }
    int maximumBlockSize() const      { return plugin->getBlockSize(); }

    // Processes one block in place. The buffer needs at least
    // max(numInputChannels, numOutputChannels) channels; any sample count,
    // 0 included, up to the prepared maximum.
    void process (juce::AudioBuffer<float>& buffer);

    //---- state -----------------------------------------------------------------
    // The host's view: JUCE's VST3 host keeps the component's and the edit
    // controller's state streams in one block ("VST3PluginState").
    juce::MemoryBlock getState();
    void setState (const juce::MemoryBlock& state);
    // The bytes the plug-in's component wrote into the host's stream (its own
    // state followed by whatever its wrapper appends).
    static juce::MemoryBlock componentStateFrom (const juce::MemoryBlock& hostState);

private:
    HostedPlugin (std::unique_ptr<juce::AudioPluginInstance>, juce::PluginDescription);

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::PluginDescription description;
    juce::MidiBuffer noMidi;
    bool prepared = false;
};

// The channel set a host offers for a channel count.
juce::AudioChannelSet channelSetFor (int numChannels);
} // namespace zpedals::host
