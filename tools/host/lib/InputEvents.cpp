#include "InputEvents.h"

#include "MessageLoop.h"

namespace zpedals::host::xinput
{
namespace
{
bool xdotool (juce::StringArray arguments)
{
    arguments.insert (0, "xdotool");
    juce::ChildProcess process;

    if (! process.start (arguments, 0))
        return false;

    // Keep the message loop running meanwhile, so the editor sees a gesture
    // as it happens rather than all at once afterwards.
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;

    while (process.isRunning() && juce::Time::getMillisecondCounter() < deadline)
        pumpMessages (5);

    if (process.isRunning())
    {
        // A stuck gesture must not outlive its call and disturb the next one.
        process.kill();
        return false;
    }

    return process.getExitCode() == 0;
}

juce::StringArray moveTo (juce::Point<int> p)
{
    // No --sync: it waits for a motion event, and there is none when the
    // pointer already stands at p. A short sleep lets the move land instead.
    return { "mousemove", juce::String (p.x), juce::String (p.y), "sleep", "0.02" };
}
} // namespace

bool moveMouse (juce::Point<int> screenPosition)
{
    return xdotool (moveTo (screenPosition));
}

bool click (juce::Point<int> screenPosition, int button, int repeat)
{
    auto args = moveTo (screenPosition);
    args.addArray ({ "click", "--repeat", juce::String (repeat), juce::String (button) });
    return xdotool (args);
}

bool mouseDown (juce::Point<int> screenPosition, int button)
{
    auto args = moveTo (screenPosition);
    args.addArray ({ "mousedown", juce::String (button) });
    return xdotool (args);
}

bool mouseUp (juce::Point<int> screenPosition, int button)
{
    auto args = moveTo (screenPosition);
    args.addArray ({ "mouseup", juce::String (button) });
    return xdotool (args);
}

bool drag (juce::Point<int> from, juce::Point<int> to, int steps, int button)
{
    // One xdotool run for the whole gesture, so no message-loop pause splits it
    // unevenly; the short sleeps let the editor see each motion.
    auto args = moveTo (from);
    args.addArray ({ "mousedown", juce::String (button), "sleep", "0.02" });
    steps = juce::jmax (1, steps);

    for (int i = 1; i <= steps; ++i)
    {
        const auto p = from + (to - from) * i / steps;
        args.addArray (moveTo (p));
        args.addArray ({ "sleep", "0.01" });
    }

    args.addArray ({ "mouseup", juce::String (button) });
    return xdotool (args);
}

bool scroll (juce::Point<int> screenPosition, int notches)
{
    if (notches == 0)
        return moveMouse (screenPosition);

    auto args = moveTo (screenPosition);
    args.addArray ({ "click", "--repeat", juce::String (std::abs (notches)), notches > 0 ? "4" : "5" });
    return xdotool (args);
}

bool pressKey (const juce::String& keys)
{
    juce::StringArray args { "key", "--clearmodifiers" };
    args.addTokens (keys, " ", "");
    args.removeEmptyStrings();
    return xdotool (args);
}

bool typeText (const juce::String& text)
{
    return xdotool ({ "type", "--clearmodifiers", text });
}
} // namespace zpedals::host::xinput
