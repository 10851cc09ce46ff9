#pragma once

#include <functional>

#include "Automation.h"
#include "BlockSchedule.h"
#include "HostedPlugin.h"

namespace zpedals::host
{
// How long the plug-in's process calls took, measured around each call.
struct ProcessTiming
{
    int numBlocks = 0;
    double audioSeconds = 0.0;     // audio processed
    double processSeconds = 0.0;   // wall-clock time inside process calls
    double shortestBlockSeconds = 0.0;
    double longestBlockSeconds = 0.0;

    // Seconds of audio processed per second of processing: above 1 is faster than real time.
    double realTimeFactor() const { return processSeconds > 0.0 ? audioSeconds / processSeconds : 0.0; }
    double cpuLoadPercent() const { return audioSeconds > 0.0 ? 100.0 * processSeconds / audioSeconds : 0.0; }
};

struct RenderSettings
{
    double sampleRate = 48000.0;
    BlockSchedule blocks = BlockSchedule::fixed (512);
    int numInputChannels = 2;
    int numOutputChannels = 2;
    // Set the layout and call prepare() before the first block. Off: the
    // caller has prepared the plug-in and the render continues from its state.
    bool prepareFirst = true;
    Automation automation;
    // Called before each block, after the automation: for tests that act on
    // the plug-in between blocks.
    std::function<void (int blockIndex, int startSample, int numSamples)> beforeBlock;
};

struct RenderResult
{
    juce::AudioBuffer<float> output;  // numOutputChannels x the input's length
    ProcessTiming timing;
    juce::StringArray unknownParameters;  // automation lanes the plug-in does not have
    juce::String error;                   // set when the render could not run
};

// Feeds input through the plug-in block by block. Input channel c of the
// plug-in reads input channel (c mod the input's channel count).
RenderResult render (HostedPlugin& plugin, const juce::AudioBuffer<float>& input, RenderSettings& settings);
} // namespace zpedals::host
