#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "ZPedalsHost.h"

namespace zpedals::host::app
{
// The command line after the command word: positional words and --options
// in the order given. Options take one value ("--rate 48000" or
// "--rate=48000") except the flags listed in the constructor.
class CommandOptions
{
public:
    CommandOptions (const juce::StringArray& arguments, const juce::StringArray& flags);

    juce::StringArray positional;
    std::vector<std::pair<juce::String, juce::String>> options; // in order

    bool has (const juce::String& name) const;
    juce::String get (const juce::String& name, const juce::String& fallback = {}) const;
    juce::StringArray getAll (const juce::String& name) const;
    double getNumber (const juce::String& name, double fallback) const;
    juce::String error; // the first thing that could not be read
};

// "Name=0.7" (also on/off, true/false) for --set, "Name=0:1" for --ramp.
// Fills automation; returns false and sets error on unreadable text.
bool readAutomation (const CommandOptions& options, Automation& automation, double seconds, juce::String& error);

std::unique_ptr<HostedPlugin> loadPlugin (const juce::String& bundlePath);

// The input a render or time command asked for (--in or --signal, --seconds,
// --rate), at the rate it will run at.
bool readInput (const CommandOptions& options, const juce::String& defaultSignal, double defaultSeconds,
                AudioClip& input, juce::String& error);

// --block, --channels, --layout and the automation options.
bool readRenderSettings (const CommandOptions& options, const AudioClip& input, RenderSettings& settings, juce::String& error);

void printLine (const juce::String& text);
void printError (const juce::String& text);
} // namespace zpedals::host::app
