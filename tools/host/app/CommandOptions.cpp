/*
 * Turns the words after a command into positional words and an ordered list of name/value options,
 * then reads the input clip, the render settings and the automation out of them. The constructor
 * does all the splitting once, and the getters only scan the stored list, so repeated options are
 * kept. readInput has to run before readRenderSettings, because the settings take their sample
 * rate and the automation length from the clip it fills. Failures come back as false with error
 * text, or as a null plug-in once loadPlugin has printed why.
 */
#include "CommandOptions.h"

#include <iostream>
#include <stdexcept>

namespace zpedals::host::app
{
CommandOptions::CommandOptions (const juce::StringArray& arguments, const juce::StringArray& flags)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& word = arguments[i];

        // Any word that does not start with "--" is positional, even one that follows a flag.
        if (! word.startsWith ("--"))
        {
            positional.add (word);
            continue;
        }

        auto name = word.substring (2);
        juce::String value;

        // "--name=value" is split at the first "=", so "--set=Gain=0.5" gives the name "set" and
        // the value "Gain=0.5". The split is skipped when the text before the "=" names a flag.
        if (name.contains ("=") && ! flags.contains (name.upToFirstOccurrenceOf ("=", false, false)))
        {
            value = name.fromFirstOccurrenceOf ("=", false, false);
            name = name.upToFirstOccurrenceOf ("=", false, false);
        }
        else if (! flags.contains (name))
        {
            // An option without "=" takes the next word whatever it is, so "--rate --seconds"
            // reads "--seconds" as the rate. Only the first missing value is reported, and that
            // option is dropped.
            if (i + 1 >= arguments.size())
            {
                if (error.isEmpty())
                    error = "--" + name + " needs a value";
                continue;
            }

            value = arguments[++i];
        }

        // Flags reach this point with an empty value.
        options.emplace_back (name, value);
    }
}

bool CommandOptions::has (const juce::String& name) const
{
    for (auto& o : options)
        if (o.first == name)
            return true;

    return false;
}

juce::String CommandOptions::get (const juce::String& name, const juce::String& fallback) const
{
    // Every entry is scanned rather than stopping at the first, so "--rate 44100 --rate 48000"
    // returns 48000.
    juce::String value = fallback;

    for (auto& o : options)
        if (o.first == name)
            value = o.second; // the last one given wins

    return value;
}

juce::StringArray CommandOptions::getAll (const juce::String& name) const
{
    juce::StringArray values;

    for (auto& o : options)
        if (o.first == name)
            values.add (o.second);

    return values;
}

double CommandOptions::getNumber (const juce::String& name, double fallback) const
{
    return has (name) ? get (name).getDoubleValue() : fallback;
}

namespace
{
bool readValue (const juce::String& text, float& value)
{
    // Words are matched after trimming and lowercasing, so " ON " and "True" both read as 1.
    const auto t = text.trim().toLowerCase();

    if (t == "on" || t == "true")  { value = 1.0f; return true; }
    if (t == "off" || t == "false") { value = 0.0f; return true; }

    // Numbers may use only digits, ".", "-", "+" and "e". That admits "0.7" and "1e-3" but rejects
    // "0,7".
    if (t.isEmpty() || ! t.containsOnly ("0123456789.-+e"))
        return false;

    value = t.getFloatValue();
    return true;
}
} // namespace

bool readAutomation (const CommandOptions& options, Automation& automation, double seconds, juce::String& error)
{
    // Options are handled in command-line order. A --set after a --ramp on the same name replaces
    // the whole lane, while a --ramp after a --set adds its points to it.
    for (auto& o : options.options)
    {
        if (o.first != "set" && o.first != "ramp")
            continue;

        // The split is at the last "=", so the name may itself contain "=". upToLastOccurrenceOf
        // returns the whole text when there is none, which is why there is a separate contains
        // check.
        const auto name = o.second.upToLastOccurrenceOf ("=", false, false).trim();
        const auto valueText = o.second.fromLastOccurrenceOf ("=", false, false);

        if (name.isEmpty() || ! o.second.contains ("="))
        {
            error = "--" + o.first + " wants Name=value, not " + o.second;
            return false;
        }

        if (o.first == "set")
        {
            float v = 0.0f;

            if (! readValue (valueText, v))
            {
                error = "cannot read the value in --set " + o.second;
                return false;
            }

            automation.set (name, v);
        }
        else
        {
            float from = 0.0f, to = 0.0f;

            // Without a ":", the "to" part is empty and fails to read, so "--ramp Gain=0.5" is
            // rejected.
            if (! readValue (valueText.upToFirstOccurrenceOf (":", false, false), from)
                || ! readValue (valueText.fromFirstOccurrenceOf (":", false, false), to))
            {
                error = "--ramp wants Name=from:to, not " + o.second;
                return false;
            }

            // Every ramp runs from time 0 to the given length. With seconds of 0, both points land
            // at 0.
            automation.ramp (name, from, to, 0.0, seconds);
        }
    }

    return true;
}

std::unique_ptr<HostedPlugin> loadPlugin (const juce::String& bundlePath)
{
    // An empty path, including the one from a missing positional word, is reported here instead of
    // being passed to the loader.
    if (bundlePath.isEmpty())
    {
        printError ("which plug-in? Give the path of a .vst3 bundle");
        return {};
    }

    juce::String error;
    // A relative path is resolved against the working directory; getChildFile keeps an absolute
    // path as given.
    auto plugin = HostedPlugin::load (juce::File::getCurrentWorkingDirectory().getChildFile (bundlePath), error);

    if (plugin == nullptr)
        printError (error);

    return plugin;
}

bool readInput (const CommandOptions& options, const juce::String& defaultSignal, double defaultSeconds,
                AudioClip& input, juce::String& error)
{
    try
    {
        if (options.has ("in"))
        {
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.get ("in"));

            if (! readAudioFile (file, input, error))
                return false;

            // The file's own rate is the default, so without --rate no resampling happens.
            const double rate = options.getNumber ("rate", input.sampleRate);

            if (rate != input.sampleRate)
            {
                input.samples = resample (input.samples, input.sampleRate, rate);
                input.sampleRate = rate;
            }

            // --seconds trims the clip or pads it with cleared samples. For example, 1.5 s at
            // 48000 Hz keeps 72000 frames, truncated toward zero.
            if (options.has ("seconds"))
                input.samples.setSize (input.samples.getNumChannels(),
                                       (int) (options.getNumber ("seconds", 0.0) * rate), true, true);
            return true;
        }

        // Without --in, a signal is generated at 48000 Hz by default, with at least one channel
        // and a length clamped at zero.
        const auto shape = SignalSpec::parse (options.get ("signal", defaultSignal));
        input.sampleRate = options.getNumber ("rate", 48000.0);
        const int length = (int) (options.getNumber ("seconds", defaultSeconds) * input.sampleRate);
        const int channels = juce::jmax (1, (int) options.getNumber ("channels", 2.0));
        input.samples = generateSignal (shape, input.sampleRate, juce::jmax (0, length), channels);
        return true;
    }
    catch (const std::exception& e)
    {
        // Any std::exception thrown in the steps above becomes the error text instead of escaping
        // the command.
        error = e.what();
        return false;
    }
}

bool readRenderSettings (const CommandOptions& options, const AudioClip& input, RenderSettings& settings, juce::String& error)
{
    try
    {
        settings.sampleRate = input.sampleRate;
        settings.blocks = BlockSchedule::parse (options.get ("block", "512"));
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }

    // --channels sets both sides. A --layout of "1:2" then overrides them with 1 in and 2 out.
    const int channels = (int) options.getNumber ("channels", 2.0);
    settings.numInputChannels = settings.numOutputChannels = channels;

    if (options.has ("layout"))
    {
        const auto layout = options.get ("layout");
        settings.numInputChannels = layout.upToFirstOccurrenceOf (":", false, false).getIntValue();
        settings.numOutputChannels = layout.fromFirstOccurrenceOf (":", false, false).getIntValue();
    }

    // A layout without a colon, such as "2", leaves the output count at 0 and is rejected here.
    if (settings.numInputChannels < 1 || settings.numOutputChannels < 1)
    {
        error = "channel counts must be 1 or more (--channels N or --layout IN:OUT)";
        return false;
    }

    // Ramps span the whole input: 96000 frames at 48000 Hz give a 2 s ramp.
    return readAutomation (options, settings.automation, input.samples.getNumSamples() / input.sampleRate, error);
}

void printLine (const juce::String& text)
{
    std::cout << text << std::endl;
}

void printError (const juce::String& text)
{
    std::cerr << "zpedals-host: " << text << std::endl;
}
} // namespace zpedals::host::app
