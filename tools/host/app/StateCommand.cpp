/*
 * Saves a plug-in's full state to a file after applying --set and --ramp values, or loads such a
 * file back into the plug-in. Either way it then prints the parameters and any readable text
 * inside the plug-in's own state. Usage errors exit with 2, and run-time failures exit with 1.
 */
#include <cstring>

#include "CommandOptions.h"
#include "Commands.h"

namespace zpedals::host::app
{
namespace
{
void printParameters (HostedPlugin& plugin)
{
    for (const auto& p : plugin.parameters())
        printLine (juce::String::formatted ("  %-14s %.6f  %s", p.name.toRawUTF8(), (double) p.value, p.text.toRawUTF8()));
}

// The plug-in's own state, when it carries readable text (an XML document).
void printComponentState (const juce::MemoryBlock& hostState)
{
    const auto bytes = HostedPlugin::componentStateFrom (hostState);
    printLine ("the plug-in's own state: " + juce::String ((int) bytes.getSize()) + " bytes");

    // Binary header fields may come first; the text runs to the first zero byte.
    const auto* data = static_cast<const char*> (bytes.getData());
    // The text is found by searching for the first "<"; when there is none, only the byte count is
    // printed.
    const auto* start = static_cast<const char*> (std::memchr (data, '<', bytes.getSize()));

    if (start != nullptr)
        printLine ("  " + juce::String::fromUTF8 (start, (int) (data + bytes.getSize() - start)));
}
} // namespace

int runStateCommand (const juce::StringArray& arguments)
{
    CommandOptions options (arguments, {});
    const auto action = options.positional[0];

    // The positional words must be the action, the bundle and the file. A missing first word reads
    // as empty and fails the action check.
    if ((action != "save" && action != "load") || options.positional.size() < 3 || options.error.isNotEmpty())
    {
        printError ("use: state save <bundle> <file> [--set Name=value ...] | state load <bundle> <file>");
        return 2;
    }

    auto plugin = loadPlugin (options.positional[1]);

    if (plugin == nullptr)
        return 1;

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.positional[2]);

    if (action == "save")
    {
        Automation values;
        juce::String error;

        if (! readAutomation (options, values, 0.0, error))
        {
            printError (error);
            return 2;
        }

        // Values are applied at time 0, so each --ramp contributes its "from" value.
        const auto unknown = values.applyTo (*plugin, 0.0);

        if (! unknown.isEmpty())
        {
            printError ("no such parameter: " + unknown.joinIntoString (", "));
            return 1;
        }

        // A short run delivers the values to the plug-in's processor, as a
        // host's playback would before the project is saved.
        plugin->prepare (48000.0, 64);
        // One silent 64-sample block is sized for the larger side, so both the input and output
        // channels fit.
        juce::AudioBuffer<float> block (juce::jmax (plugin->numInputChannels(), plugin->numOutputChannels()), 64);
        block.clear();
        plugin->process (block);

        // The state is taken after the process call, so it reflects the values the block
        // delivered.
        const auto state = plugin->getState();

        if (! file.replaceWithData (state.getData(), state.getSize()))
        {
            printError ("cannot write " + file.getFullPathName());
            return 1;
        }

        printLine ("wrote " + juce::String ((int) state.getSize()) + " bytes to " + file.getFullPathName());
        printParameters (*plugin);
        printComponentState (state);
        return 0;
    }

    juce::MemoryBlock state;

    if (! file.loadFileAsData (state))
    {
        printError ("cannot read " + file.getFullPathName());
        return 1;
    }

    // The parameters printed next show what the plug-in took from the file.
    plugin->setState (state);
    printLine ("loaded " + file.getFullPathName());
    printParameters (*plugin);
    printComponentState (state);
    return 0;
}
} // namespace zpedals::host::app
