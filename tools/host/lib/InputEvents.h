#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zpedals::host
{
// Real X input events, sent through the X server with xdotool (XTEST): the
// hosted editor's own X window receives them as from a user's mouse and
// keyboard. Coordinates are physical screen pixels. Each call waits for
// xdotool to finish; the events are handled only when the message loop runs
// afterwards. Every call returns false when xdotool cannot be run.
namespace xinput
{
bool moveMouse (juce::Point<int> screenPosition);
bool click (juce::Point<int> screenPosition, int button = 1, int repeat = 1);
bool mouseDown (juce::Point<int> screenPosition, int button = 1);
bool mouseUp (juce::Point<int> screenPosition, int button = 1);
// Press at `from`, move in `steps` straight steps to `to`, release there.
bool drag (juce::Point<int> from, juce::Point<int> to, int steps = 10, int button = 1);
// Wheel notches at a position: positive up, negative down.
bool scroll (juce::Point<int> screenPosition, int notches);
// Key names as xdotool reads them: "Return", "Escape", "shift+Tab", "a".
// They go to the window that has the keyboard focus (click it first).
bool pressKey (const juce::String& keys);
bool typeText (const juce::String& text);
} // namespace xinput
} // namespace zpedals::host
