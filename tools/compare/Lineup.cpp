/*
 * Builds the list of contestants to time: this build's three VST3 plug-ins, any extra VST3 bundles
 * labelled after one of them, each pedal's in-process recursion bound, and, if asked for, the
 * catalogued LV2 peers. Each candidate first passes the name-or-source filter and is then loaded.
 * Anything missing or failing to load is reported on the error stream and left out, so the lineup
 * may be partial or empty. Each hosting format is moved into the lineup's formats once its
 * plug-ins are in, so it lives as long as the lineup does.
 */
#include "tools/compare/Lineup.h"

#include "benchmarks/bounds/RecursionBound.h"
#include "tools/compare/BoundContestant.h"
#include "tools/compare/HostedContestant.h"
#include "tools/compare/PeerCatalogue.h"

#include <iostream>

namespace compare
{
namespace
{
// One of this build's pedals: its name, the VST3 bundle path the build supplies, and its kind.
struct OurPlugin
{
    const char* name;
    const char* bundle; // null when this build does not make it
    Kind kind;
};

// Every pedal appears whether or not it was built. A macro left undefined gives a null bundle,
// which addBundle reports as not part of this build instead of silently dropping the row.
std::vector<OurPlugin> ourPlugins()
{
    return {
#ifdef ZPEDALS_ORBELLE_VST3
        { "Orbelle", ZPEDALS_ORBELLE_VST3, Kind::phaser },
#else
        { "Orbelle", nullptr, Kind::phaser },
#endif
#ifdef ZPEDALS_SKARNEL_VST3
        { "Skarnel", ZPEDALS_SKARNEL_VST3, Kind::drive },
#else
        { "Skarnel", nullptr, Kind::drive },
#endif
#ifdef ZPEDALS_VORTHAL_VST3
        { "Vorthal", ZPEDALS_VORTHAL_VST3, Kind::highGain },
#else
        { "Vorthal", nullptr, Kind::highGain },
#endif
    };
}

// An empty filter keeps everything. Otherwise it is a plain substring match on either field, so
// "--only LV2" keeps every peer by its source and "--only Skarnel" keeps both the plug-in and its
// bound.
bool wanted (const LineupOptions& options, const std::string& name, const std::string& source)
{
    return options.only.empty() || name.find (options.only) != std::string::npos
           || source.find (options.only) != std::string::npos;
}

void skip (const std::string& what, const juce::String& why)
{
    std::cerr << "skipped " << what << ": " << why << "\n";
}

// Takes only the first plug-in type the bundle describes. A null path, a missing file, an empty
// bundle and a failed load each end in one skip message, with nothing added.
void addBundle (juce::VST3PluginFormat& vst3, const LineupOptions& options, const ContestantInfo& info,
                const char* bundle, Lineup& lineup)
{
    if (bundle == nullptr || ! juce::File (bundle).exists())
    {
        skip (info.name, bundle == nullptr ? "not part of this build" : "bundle not built: " + juce::String (bundle));
        return;
    }
    juce::OwnedArray<juce::PluginDescription> types;
    vst3.findAllTypesForFile (types, bundle);
    if (types.isEmpty())
    {
        skip (info.name, "the bundle holds no plug-in that loads");
        return;
    }
    juce::String error;
    if (auto c = HostedContestant::load (vst3, *types[0], info, options.sampleRate, options.blockSize, error))
        lineup.contestants.push_back (std::move (c));
    else
        skip (info.name, error);
}

void addOurPlugins (const LineupOptions& options, Lineup& lineup)
{
    // Made on the heap so the same format object can be moved into lineup.formats after its
    // plug-ins have been made from it.
    auto vst3 = std::make_unique<juce::VST3PluginFormat>();
    const auto plugins = ourPlugins();
    for (const auto& ours : plugins)
    {
        ContestantInfo info { ours.kind, ours.name, "VST3, this build", ours.name, Role::plugin };
        if (wanted (options, info.name, info.source))
            addBundle (*vst3, options, info, ours.bundle, lineup);
    }
    // Extra bundles bypass the only filter and are always attempted.
    for (const auto& [label, path] : options.extraBundles)
    {
        const OurPlugin* pedal = nullptr;
        // A label matches a pedal when it starts with that pedal's name, so "Skarnel (main)"
        // matches Skarnel. When several names match, the last one in the list wins.
        for (const auto& ours : plugins)
            if (label.rfind (ours.name, 0) == 0)
                pedal = &ours;
        if (pedal == nullptr)
        {
            skip (label, "the label must start with Orbelle, Skarnel or Vorthal");
            continue;
        }
        // Measured beside our plug-in, but not in its place.
        ContestantInfo info { pedal->kind, label, "VST3, " + path, pedal->name, Role::otherBuild };
        addBundle (*vst3, options, info, path.c_str(), lineup);
    }
    lineup.formats.push_back (std::move (vst3));
}

// Runs whether or not the plug-ins loaded, so a bound can appear without its plug-in. A null from
// makeRecursionBound is reported as the pedal missing from this build.
void addBounds (const LineupOptions& options, Lineup& lineup)
{
    for (const auto& ours : ourPlugins())
    {
        const std::string name = std::string (ours.name) + " recursion bound";
        if (! wanted (options, name, "in-process kernel"))
            continue;
        if (auto bound = bounds::makeRecursionBound (ours.name))
            lineup.contestants.push_back (
                std::make_unique<BoundContestant> (std::move (bound), ours.kind, options.sampleRate, options.blockSize));
        else
            skip (name, "pedal not part of this build");
    }
}

void addPeers (const LineupOptions& options, Lineup& lineup)
{
    // The format loads every bundle of the standard folders (~/.lv2,
    // /usr/lib/lv2, /usr/local/lib/lv2) when it is made.
    auto lv2 = std::make_unique<juce::LV2PluginFormat>();
    for (const auto& peer : peerCatalogue())
    {
        ContestantInfo info { peer.kind, peer.name, std::string ("LV2, ") + peer.package, peer.comparedWith,
                              Role::peer };
        if (! wanted (options, info.name, info.source))
            continue;
        juce::OwnedArray<juce::PluginDescription> types;
        // The LV2 format identifies a plug-in by its URI, so the URI is passed where a file path
        // would go. An empty result means nothing with that URI was found.
        lv2->findAllTypesForFile (types, peer.uri);
        if (types.isEmpty())
        {
            skip (info.name, juce::String ("not installed (Debian package ") + peer.package + ")");
            continue;
        }
        juce::String error;
        if (auto c = HostedContestant::load (*lv2, *types[0], info, options.sampleRate, options.blockSize, error))
        {
            // Labelled so the table shows that the peer was run as two mono instances.
            if (c->runsAsDualMono())
                c->about().source += ", 2 x mono";
            lineup.contestants.push_back (std::move (c));
        }
        else
        {
            skip (info.name, error);
        }
    }
    lineup.formats.push_back (std::move (lv2));
}
} // namespace

// The order of these calls fixes the lineup order: plug-ins, then bounds, then peers. The
// measurement rotates through contestants in this order, and the table keeps it only for exact
// ties.
Lineup assembleLineup (const LineupOptions& options)
{
    Lineup lineup;
    addOurPlugins (options, lineup);
    addBounds (options, lineup);
    if (options.withPeers)
        addPeers (options, lineup);
    return lineup;
}

void listLv2Plugins()
{
    juce::LV2PluginFormat lv2; // loads the standard folders
    for (const auto& uri : lv2.searchPathsForPlugins ({}, true, false))
        std::cout << uri << "\n";
}
} // namespace compare
