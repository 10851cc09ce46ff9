/*
 * Opens a hosted plug-in's editor in a window on the X display and applies any --set or --ramp
 * values first. It then replays --click, --hover, --drag, --key and --wait in command-line order
 * and can save a screenshot. Bad arguments exit with 2, and failures at run time exit with 1. With
 * no actions and no --screenshot, it stays open until the window is closed.
 */
#include <limits>

#include "CommandOptions.h"
#include "Commands.h"

namespace zpedals::host::app
{
namespace
{
bool readPoint (const juce::String& text, juce::Point<int>& p)
{
    const auto t = text.trim();

    // Only digits and commas pass, so negative coordinates and inner spaces are rejected; "120,45"
    // gives (120, 45).
    if (! t.containsOnly ("0123456789,") || ! t.contains (","))
        return false;

    p = { t.upToFirstOccurrenceOf (",", false, false).getIntValue(), t.fromFirstOccurrenceOf (",", false, false).getIntValue() };
    return true;
}

// Runs one --click, --hover, --drag, --key or --wait; false with a message on failure.
bool runAction (EditorWindow& window, const juce::String& name, const juce::String& value)
{
    juce::Point<int> a, b;

    if (name == "click")
    {
        if (! readPoint (value, a)) { printError ("--click wants X,Y"); return false; }
        // The comma expression prints the message and yields false only when the window call
        // fails.
        return window.click (a) || (printError ("xdotool failed (is it installed?)"), false);
    }

    // Leaves the pointer resting there, as a user does to read a tooltip.
    if (name == "hover")
    {
        if (! readPoint (value, a)) { printError ("--hover wants X,Y"); return false; }
        return window.moveMouse (a) || (printError ("xdotool failed (is it installed?)"), false);
    }

    if (name == "drag")
    {
        if (! readPoint (value.upToFirstOccurrenceOf (":", false, false), a)
            || ! readPoint (value.fromFirstOccurrenceOf (":", false, false), b))
        {
            printError ("--drag wants X,Y:X,Y");
            return false;
        }

        return window.drag (a, b) || (printError ("xdotool failed (is it installed?)"), false);
    }

    if (name == "key")
        return window.pressKey (value) || (printError ("xdotool failed (is it installed?)"), false);

    // --wait always succeeds, and any other name falls through as success.
    if (name == "wait")
        window.settle (value.getIntValue());

    return true;
}
} // namespace

int runEditorCommand (const juce::StringArray& arguments)
{
    CommandOptions options (arguments, {});

    if (options.error.isNotEmpty())
    {
        printError (options.error);
        return 2;
    }

    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        printError ("the editor needs an X display: run under scripts/with-display.sh, or set DISPLAY");
        return 1;
    }

    // StringArray's operator[] returns an empty string past the end, so a missing bundle path is
    // reported by loadPlugin.
    auto plugin = loadPlugin (options.positional[0]);

    if (plugin == nullptr)
        return 1;

    Automation values;
    juce::String error;

    // With zero seconds, a --ramp puts both of its points at time 0, so applying the values at
    // time 0 gives its "from" value.
    if (! readAutomation (options, values, 0.0, error))
    {
        printError (error);
        return 2;
    }

    if (const auto unknown = values.applyTo (*plugin, 0.0); ! unknown.isEmpty())
    {
        printError ("no such parameter: " + unknown.joinIntoString (", "));
        return 1;
    }

    // The rate and block size are fixed here, since this command renders no audio.
    plugin->prepare (48000.0, 512);
    EditorWindow window (*plugin);

    if (! window.waitUntilShown())
    {
        printError (window.lastError());
        return 1;
    }

    printLine ("editor at " + window.editorScreenBounds().toString() + " (screen pixels)");
    bool interactive = ! options.has ("screenshot");

    for (auto& o : options.options)
    {
        if (o.first == "click" || o.first == "hover" || o.first == "drag" || o.first == "key" || o.first == "wait")
        {
            // Any action also turns off the wait for the window to close.
            interactive = false;

            if (! runAction (window, o.first, o.second))
                return 1;
        }
    }

    if (options.has ("screenshot"))
    {
        window.settle();
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.get ("screenshot"));

        if (! window.saveScreenshot (file))
        {
            printError (window.lastError());
            return 1;
        }

        printLine ("wrote " + file.getFullPathName());
    }

    if (interactive)
    {
        printLine ("close the window to quit");
        // Using the int maximum as the limit makes this loop wait for the close request alone.
        pumpUntil ([&window] { return window.closeRequested(); }, std::numeric_limits<int>::max());
    }

    return 0;
}
} // namespace zpedals::host::app
