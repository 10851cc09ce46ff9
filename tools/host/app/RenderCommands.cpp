/*
 * Implements the render and time commands on one shared path: load the plug-in, read the input and
 * settings, check that every automated name exists, print a summary line and render. The render
 * command then prints peak and RMS levels per channel and can write the output as a WAV file,
 * while time prints only processing speed. Their defaults differ: render uses a 2 s 440 Hz sine,
 * and time uses 10 s of noise.
 */
#include <cmath>

#include "CommandOptions.h"
#include "Commands.h"

namespace zpedals::host::app
{
namespace
{
juce::String decibels (double gain)
{
    // Prints 20·log10 of the gain to one decimal, so 0.5 gives -6.0 dBFS. Zero or below has no
    // logarithm and prints -inf.
    return gain > 0.0 ? juce::String (20.0 * std::log10 (gain), 1) + " dBFS" : "-inf dBFS";
}

void printLevels (const juce::AudioBuffer<float>& output)
{
    for (int ch = 0; ch < output.getNumChannels(); ++ch)
    {
        int nonFinite = 0;
        double sumSquares = 0.0;
        float peak = 0.0f;

        for (int i = 0; i < output.getNumSamples(); ++i)
        {
            const float x = output.getSample (ch, i);

            // NaN and infinite samples are counted and kept out of the peak and the sum. The RMS
            // still divides by every sample, so they weigh as silence.
            if (! std::isfinite (x))
            {
                ++nonFinite;
                continue;
            }

            peak = juce::jmax (peak, std::abs (x));
            sumSquares += (double) x * x;
        }

        // An empty buffer reads as zero RMS instead of dividing by zero.
        const double rms = output.getNumSamples() > 0 ? std::sqrt (sumSquares / output.getNumSamples()) : 0.0;
        printLine ("channel " + juce::String (ch) + ": peak " + decibels (peak) + ", rms " + decibels (rms)
                   + (nonFinite > 0 ? ", " + juce::String (nonFinite) + " samples NaN or infinite" : juce::String()));
    }
}

void printTiming (const ProcessTiming& t)
{
    printLine (juce::String (t.audioSeconds, 3) + " s of audio in " + juce::String (t.numBlocks) + " blocks, "
               + juce::String (t.processSeconds * 1000.0, 2) + " ms processing: "
               + juce::String (t.realTimeFactor(), 1) + "x real time, CPU load "
               + juce::String (t.cpuLoadPercent(), 2) + " % of one core");

    // The per-block line is skipped when there are no blocks, since its mean would divide by zero.
    // Times print in microseconds, so 12 ms over 1000 blocks gives a mean of 12.0 us.
    if (t.numBlocks > 0)
        printLine ("per block: mean " + juce::String (1.0e6 * t.processSeconds / t.numBlocks, 1) + " us, shortest "
                   + juce::String (1.0e6 * t.shortestBlockSeconds, 1) + " us, longest "
                   + juce::String (1.0e6 * t.longestBlockSeconds, 1) + " us");
}

// Loads, reads the input and renders; null plug-in on failure (already reported).
std::unique_ptr<HostedPlugin> renderFromOptions (const CommandOptions& options, const juce::String& defaultSignal,
                                                 double defaultSeconds, AudioClip& input, RenderResult& result)
{
    // The constructor's error is only reported here, so both commands check it through this path.
    if (options.error.isNotEmpty())
    {
        printError (options.error);
        return {};
    }

    auto plugin = loadPlugin (options.positional[0]);

    if (plugin == nullptr)
        return {};

    juce::String error;
    RenderSettings settings;

    if (! readInput (options, defaultSignal, defaultSeconds, input, error)
        || ! readRenderSettings (options, input, settings, error))
    {
        printError (error);
        return {};
    }

    // All unknown names are gathered and listed together with the plug-in's own names before
    // anything renders.
    juce::StringArray unknown;

    for (const auto& name : settings.automation.parameterNames())
        if (plugin->findParameter (name) == nullptr)
            unknown.add (name);

    if (! unknown.isEmpty())
    {
        printError ("no such parameter: " + unknown.joinIntoString (", ")
                    + " (the plug-in has: " + plugin->parameterNames().joinIntoString (", ") + ")");
        return {};
    }

    printLine (plugin->identity().name + ": " + juce::String (input.samples.getNumSamples() / input.sampleRate, 3)
               + " s at " + juce::String (input.sampleRate) + " Hz, blocks " + settings.blocks.describe() + ", "
               + juce::String (settings.numInputChannels) + " in, " + juce::String (settings.numOutputChannels) + " out");

    result = render (*plugin, input.samples, settings);

    if (result.error.isNotEmpty())
    {
        printError (result.error);
        return {};
    }

    // Both callers use the returned plug-in only to tell success from failure, and drop it at
    // once.
    return plugin;
}
} // namespace

int runRenderCommand (const juce::StringArray& arguments)
{
    CommandOptions options (arguments, { "float" });
    AudioClip input;
    RenderResult result;

    if (renderFromOptions (options, "sine:440:0.5", 2.0, input, result) == nullptr)
        return 1;

    printLevels (result.output);

    if (options.has ("out"))
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.get ("out"));
        juce::String error;
        // The output buffer is moved into the clip, and result.output is not read again.
        AudioClip clip { std::move (result.output), input.sampleRate };

        // "float" is the only flag render declares; it takes no value, and whether it was given is
        // passed on to writeWavFile.
        if (! writeWavFile (file, clip, error, options.has ("float")))
        {
            printError (error);
            return 1;
        }

        printLine ("wrote " + file.getFullPathName());
    }

    return 0;
}

int runTimeCommand (const juce::StringArray& arguments)
{
    CommandOptions options (arguments, {});
    AudioClip input;
    RenderResult result;

    if (renderFromOptions (options, "noise", 10.0, input, result) == nullptr)
        return 1;

    printTiming (result.timing);
    return 0;
}
} // namespace zpedals::host::app
