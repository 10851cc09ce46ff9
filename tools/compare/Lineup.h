#pragma once

// Who is compared: our three plug-ins from this build, their recursion
// bounds, and Debian's LV2 pedals of the same kinds. A plug-in that is
// missing or does not load is left out with a message on the error stream.

#include "tools/compare/Contestant.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace compare
{
struct LineupOptions
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    std::string only; // keep rows whose name or source contains this (empty: all)
    bool withPeers = true;
    // More VST3 bundles of our pedals, say another build's, as label and
    // path; the label starts with the pedal's name ("Skarnel (main)").
    std::vector<std::pair<std::string, std::string>> extraBundles;
};

// The hosting formats outlive the plug-ins they made: members are destroyed
// in reverse order.
struct Lineup
{
    std::vector<std::unique_ptr<juce::AudioPluginFormat>> formats;
    std::vector<std::unique_ptr<Contestant>> contestants;
};

Lineup assembleLineup (const LineupOptions& options);

// Every LV2 plug-in URI JUCE finds in the standard folders, one a line.
void listLv2Plugins();
} // namespace compare
