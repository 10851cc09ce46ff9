/*
 * Runs an input buffer through a hosted plug-in in blocks whose sizes come from the schedule.
 * Automation is applied before each block, and the time of each process call is measured. With
 * prepareFirst, the layout is set and the plug-in prepared before any block. Otherwise it
 * continues from the caller's state. Output has one channel per plug-in output and the input's
 * length.
 */
#include "Renderer.h"

namespace zpedals::host
{
RenderResult render (HostedPlugin& plugin, const juce::AudioBuffer<float>& input, RenderSettings& settings)
{
    RenderResult result;
    const int length = input.getNumSamples();
    // The schedule's largest size becomes both the prepared maximum and the work buffer's
    // capacity, so every scheduled block fits.
    const int maxBlock = settings.blocks.maximum();

    if (settings.prepareFirst)
    {
        // The layout is changed only when it differs, since setChannelLayout releases the plug-in.
        if ((plugin.numInputChannels() != settings.numInputChannels
             || plugin.numOutputChannels() != settings.numOutputChannels)
            && ! plugin.setChannelLayout (settings.numInputChannels, settings.numOutputChannels))
        {
            result.error = "the plug-in refuses " + juce::String (settings.numInputChannels) + " in, "
                         + juce::String (settings.numOutputChannels) + " out";
            return result;
        }

        // Values before the first block belong to the state the plug-in is
        // prepared with, as when a host loads a project and then starts.
        result.unknownParameters = settings.automation.applyTo (plugin, 0.0);
        plugin.prepare (settings.sampleRate, maxBlock);
    }

    const int numIn = plugin.numInputChannels();
    const int numOut = plugin.numOutputChannels();
    // At least one channel and one sample, so the buffer has storage even for zero channels or a
    // schedule whose maximum is 0.
    juce::AudioBuffer<float> block (juce::jmax (numIn, numOut, 1), juce::jmax (1, maxBlock));
    result.output.setSize (numOut, length);
    result.output.clear();
    // Restarting makes every render see the same sequence of sizes, including the seeded random
    // ones.
    settings.blocks.restart();

    const double rate = plugin.sampleRate() > 0.0 ? plugin.sampleRate() : settings.sampleRate;
    auto& timing = result.timing;
    // Starts very large so the first block's time replaces it through jmin; it is reset to 0 when
    // no block ran.
    timing.shortestBlockSeconds = 1.0e9;

    // A 0-size block is processed without advancing start. For a length of 1000 with fixed 512,
    // the blocks are 512, then min(512, 488), which is 488.
    for (int start = 0, index = 0; start < length; ++index)
    {
        const int n = juce::jmin (settings.blocks.next(), length - start);
        const double startSeconds = start / rate;

        result.unknownParameters.mergeArray (settings.automation.applyTo (plugin, startSeconds));

        if (settings.beforeBlock)
            settings.beforeBlock (index, start, n);

        // Only the sample count changes, within the storage already allocated; the clear then
        // zeroes it, so output channels beyond the inputs start silent.
        block.setSize (block.getNumChannels(), n, false, false, true);
        block.clear();

        // Input channels wrap: a stereo plug-in fed mono input reads channel 0 on both of its
        // inputs.
        for (int ch = 0; ch < numIn && input.getNumChannels() > 0; ++ch)
            block.copyFrom (ch, 0, input, ch % input.getNumChannels(), start, n);

        const auto t0 = juce::Time::getHighResolutionTicks();
        plugin.process (block);
        const auto t1 = juce::Time::getHighResolutionTicks();

        const double seconds = juce::Time::highResolutionTicksToSeconds (t1 - t0);
        timing.processSeconds += seconds;
        timing.shortestBlockSeconds = juce::jmin (timing.shortestBlockSeconds, seconds);
        timing.longestBlockSeconds = juce::jmax (timing.longestBlockSeconds, seconds);
        ++timing.numBlocks;

        for (int ch = 0; ch < numOut; ++ch)
            result.output.copyFrom (ch, start, block, ch, 0, n);

        start += n;
    }

    // Taken from the whole input length: 96000 samples at 48000 Hz give 2 seconds.
    timing.audioSeconds = length / rate;

    if (timing.numBlocks == 0)
        timing.shortestBlockSeconds = 0.0;

    return result;
}
} // namespace zpedals::host
