/*
 * Loads a VST3 bundle through JUCE's hosting classes and wraps the instance with name-based
 * parameter access, channel layout, prepare/release, processing and state calls. The prepared flag
 * records whether prepareToPlay ran, so releaseResources is called only after it, including from
 * the destructor. setChannelLayout and prepare both release first, so the working order is
 * setChannelLayout, then prepare, then process. Parameters are looked up by display name on each
 * call, not cached.
 */
#include "HostedPlugin.h"

#include <stdexcept>

namespace zpedals::host
{
// Counts 0 to 6 map to named sets; any other count falls to the default, for example 8 gives
// discreteChannels(8).
juce::AudioChannelSet channelSetFor (int numChannels)
{
    switch (numChannels)
    {
        case 0:  return juce::AudioChannelSet::disabled();
        case 1:  return juce::AudioChannelSet::mono();
        case 2:  return juce::AudioChannelSet::stereo();
        case 3:  return juce::AudioChannelSet::createLCR();
        case 4:  return juce::AudioChannelSet::quadraphonic();
        case 5:  return juce::AudioChannelSet::create5point0();
        case 6:  return juce::AudioChannelSet::create5point1();
        default: return juce::AudioChannelSet::discreteChannels (numChannels);
    }
}

std::unique_ptr<HostedPlugin> HostedPlugin::load (const juce::File& bundle, juce::String& error)
{
    if (! bundle.exists())
    {
        error = "no such plug-in bundle: " + bundle.getFullPathName();
        return {};
    }

    // Only the VST3 format is registered, which is why getFormat(0) is that format.
    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VST3PluginFormat());

    juce::OwnedArray<juce::PluginDescription> types;
    formats.getFormat (0)->findAllTypesForFile (types, bundle.getFullPathName());

    if (types.isEmpty())
    {
        error = "the bundle holds no VST3 plug-in class that loads: " + bundle.getFullPathName();
        return {};
    }

    // The instance is created at 48 kHz with 512-sample blocks; prepare() later sets the rate and
    // block size actually used. On failure createPluginInstance fills error and returns null.
    auto instance = formats.createPluginInstance (*types[0], 48000.0, 512, error);

    if (instance == nullptr)
        return {};

    // The constructor is private, so make_unique cannot be used here.
    return std::unique_ptr<HostedPlugin> (new HostedPlugin (std::move (instance), *types[0]));
}

HostedPlugin::HostedPlugin (std::unique_ptr<juce::AudioPluginInstance> p, juce::PluginDescription d)
    : plugin (std::move (p)), description (std::move (d))
{
}

HostedPlugin::~HostedPlugin()
{
    // Calls releaseResources only if prepare() ran and no release followed.
    release();
}

PluginIdentity HostedPlugin::identity() const
{
    PluginIdentity id;
    id.name = description.name;
    id.manufacturer = description.manufacturerName;
    id.category = description.category;
    id.version = description.version;
    id.format = description.pluginFormatName;
    id.file = description.fileOrIdentifier;
    id.numInputChannels = description.numInputChannels;
    id.numOutputChannels = description.numOutputChannels;
    return id;
}

std::vector<ParameterInfo> HostedPlugin::parameters() const
{
    std::vector<ParameterInfo> list;
    const auto& params = plugin->getParameters();

    for (int i = 0; i < params.size(); ++i)
    {
        auto* p = params[i];
        ParameterInfo info;
        info.index = i;
        // Names are read with a 1024-character limit, the same limit used by parameterNames and
        // findParameter, so all three give the same strings.
        info.name = p->getName (1024);
        info.defaultValue = p->getDefaultValue();
        info.value = p->getValue();
        info.text = p->getCurrentValueAsText();
        // A discrete parameter with exactly 2 steps also counts as boolean, so an on/off switch
        // that does not report isBoolean is still flagged.
        info.isBoolean = p->isBoolean() || (p->isDiscrete() && p->getNumSteps() == 2);

        // Hosted parameters give their own ID string; any other parameter gets its index as text,
        // for example "3".
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            info.id = hosted->getParameterID();
        else
            info.id = juce::String (i);

        list.push_back (info);
    }

    return list;
}

juce::StringArray HostedPlugin::parameterNames() const
{
    juce::StringArray names;

    for (auto* p : plugin->getParameters())
        names.add (p->getName (1024));

    return names;
}

juce::AudioProcessorParameter* HostedPlugin::findParameter (const juce::String& name) const
{
    const auto& params = plugin->getParameters();

    // The exact pass runs first, so "gain" matches a parameter named "Gain" only when none is
    // named exactly "gain".
    for (auto* p : params)
        if (p->getName (1024) == name)
            return p;

    for (auto* p : params)
        if (p->getName (1024).equalsIgnoreCase (name))
            return p;

    return nullptr;
}

bool HostedPlugin::setParameter (const juce::String& name, float normalisedValue)
{
    if (auto* p = findParameter (name))
    {
        p->setValue (normalisedValue);
        return true;
    }

    return false;
}

float HostedPlugin::getParameter (const juce::String& name) const
{
    if (auto* p = findParameter (name))
        return p->getValue();

    throw std::out_of_range (("no parameter named " + name).toStdString());
}

bool HostedPlugin::setChannelLayout (int numInputs, int numOutputs)
{
    // The plug-in must be unprepared for a layout change. This leaves prepared false even when the
    // layout is refused, so prepare() is needed again either way.
    release();

    auto layout = plugin->getBusesLayout();

    // Only the main buses at index 0 change; any further buses keep their sets.
    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return false;

    layout.inputBuses.getReference (0) = channelSetFor (numInputs);
    layout.outputBuses.getReference (0) = channelSetFor (numOutputs);
    return plugin->setBusesLayout (layout);
}

void HostedPlugin::prepare (double sampleRate, int maximumBlockSize)
{
    release();
    // The rate and block size are stored before prepareToPlay, so sampleRate() and
    // maximumBlockSize() report them.
    plugin->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    plugin->prepareToPlay (sampleRate, maximumBlockSize);
    prepared = true;
}

void HostedPlugin::release()
{
    if (prepared)
        plugin->releaseResources();

    prepared = false;
}

void HostedPlugin::process (juce::AudioBuffer<float>& buffer)
{
    jassert (buffer.getNumChannels() >= juce::jmax (numInputChannels(), numOutputChannels()));
    // Each block gets an empty MIDI buffer; clearing removes anything the plug-in left in it on
    // the previous call.
    noMidi.clear();
    plugin->processBlock (buffer, noMidi);
}

juce::MemoryBlock HostedPlugin::getState()
{
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    return state;
}

void HostedPlugin::setState (const juce::MemoryBlock& state)
{
    plugin->setStateInformation (state.getData(), (int) state.getSize());
}

juce::MemoryBlock HostedPlugin::componentStateFrom (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock bytes;

    // Each step can fail: the bytes may not be JUCE's binary XML, or the XML may have no
    // IComponent child. In those cases the block returned is empty. Otherwise the child's text is
    // decoded from base64.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            bytes.fromBase64Encoding (component->getAllSubText());

    return bytes;
}
} // namespace zpedals::host
