/*
 * Loads a plug-in bundle and prints its identity, channel counts and processor details. It then
 * prints one line per parameter with its index, name, id, default and current values and display
 * text, and exits 0 once loading has succeeded.
 */
#include "CommandOptions.h"
#include "Commands.h"

namespace zpedals::host::app
{
int runInfoCommand (const juce::StringArray& arguments)
{
    CommandOptions options (arguments, {});
    // A missing bundle word reads as an empty path, which loadPlugin reports.
    auto plugin = loadPlugin (options.positional[0]);

    if (plugin == nullptr)
        return 1;

    const auto id = plugin->identity();
    printLine ("name:          " + id.name);
    printLine ("vendor:        " + id.manufacturer);
    printLine ("category:      " + id.category);
    printLine ("version:       " + id.version);
    printLine ("format:        " + id.format);
    printLine ("channels:      " + juce::String (id.numInputChannels) + " in, " + juce::String (id.numOutputChannels) + " out");
    printLine ("processor:     " + plugin->instance().getName()
               + ", latency " + juce::String (plugin->instance().getLatencySamples())
               + ", tail " + juce::String (plugin->instance().getTailLengthSeconds()) + " s"
               + ", editor " + (plugin->instance().hasEditor() ? "yes" : "no"));
    printLine ("parameters:");

    for (const auto& p : plugin->parameters())
        printLine (juce::String::formatted ("  %2d  %-14s id %-11s default %.4f  value %.4f  %s%s",
                                            p.index, p.name.toRawUTF8(), p.id.toRawUTF8(),
                                            (double) p.defaultValue, (double) p.value, p.text.toRawUTF8(),
                                            p.isBoolean ? "  (switch)" : ""));
    return 0;
}
} // namespace zpedals::host::app
