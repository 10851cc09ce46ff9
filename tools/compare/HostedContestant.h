#pragma once

// A plug-in hosted through JUCE's hosting classes (VST3 or LV2), as a host
// would run it with default parameters. A stereo plug-in runs as one
// instance; a mono one as two, one per channel, as a host runs a mono effect
// on a stereo track (and as our pedals run one pedal per channel).

#include "tools/compare/Contestant.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace compare
{
class HostedContestant final : public Contestant
{
public:
    // Null, with error filled, when the plug-in does not load or has no audio
    // input and output.
    static std::unique_ptr<HostedContestant> load (juce::AudioPluginFormat& format,
                                                   const juce::PluginDescription& description, ContestantInfo info,
                                                   double sampleRate, int blockSize, juce::String& error);

    ~HostedContestant() override;

    const ContestantInfo& info() const noexcept override { return aboutThis; }
    ContestantInfo& about() noexcept { return aboutThis; }
    void process (juce::AudioBuffer<float>& stereo) override;

    // "stereo" or "2 x mono".
    bool runsAsDualMono() const noexcept { return instances.size() == 2; }

private:
    struct Instance
    {
        std::unique_ptr<juce::AudioPluginInstance> plugin;
        juce::AudioBuffer<float> buffer; // every channel the plug-in has
    };

    HostedContestant (ContestantInfo info, std::vector<Instance> instances);

    ContestantInfo aboutThis;
    std::vector<Instance> instances;
    juce::MidiBuffer noMidi;
};
} // namespace compare
