#pragma once

#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

namespace zpedals::host
{
class HostedPlugin;

// The plug-in's own editor, opened as a host opens it: in a real top-level
// window on the X display ($DISPLAY, e.g. under scripts/with-display.sh).
// Use it on the message thread, inside a running JUCE application
// (runInsideJuceApplication or a JUCEApplication).
//
//     EditorWindow window (plugin);                  // opens the window
//     ASSERT_TRUE (window.waitUntilShown());         // mapped and painted
//     auto before = window.screenshot();             // juce::Image, editor area only
//     window.click ({ 240, 300 });                   // editor coordinates
//     window.drag ({ 100, 200 }, { 100, 120 });      // e.g. turn a knob up
//     window.pressKey ("Escape");
//     plugin.setParameter ("Gain", 0.9f);            // host-side automation
//     window.settle();                               // let the editor follow
//     auto after = window.screenshot();
//
// Editor coordinates are the editor's own (0, 0 at its top-left corner,
// 480 x 672 for our pedals). Every input call pumps the message loop while
// the event is delivered and for a short while afterwards, so its effects
// (parameter changes, repaints) have happened when it returns. A parameter
// set from the host side reaches the plug-in's controller on the message
// loop: call settle() before looking at the editor.
class EditorWindow
{
public:
    explicit EditorWindow (HostedPlugin& plugin, juce::Point<int> screenTopLeft = { 40, 40 });
    ~EditorWindow();

    // True once the window's close button was pressed (interactive use).
    bool closeRequested() const noexcept;

    // False when the plug-in has no editor.
    bool hasEditor() const noexcept;
    juce::AudioProcessorEditor* editor() const noexcept;

    // Pumps the message loop until the window is on screen and its contents
    // stop changing (two grabs alike), or the timeout passes. Call it before
    // feeding audio: moving meters never look settled.
    bool waitUntilShown (int timeoutMilliseconds = 10000);

    // Pumps the message loop so pending changes reach the screen.
    void settle (int milliseconds = 250);

    // The editor's area on the screen, in physical pixels.
    juce::Rectangle<int> editorScreenBounds() const;
    juce::Point<int> toScreen (juce::Point<int> editorPosition) const;

    // What the screen shows in the editor's area; invalid on failure
    // (lastError() says why). Pumps pending repaints first.
    juce::Image screenshot();
    bool saveScreenshot (const juce::File& pngFile);
    const juce::String& lastError() const noexcept  { return error; }

    bool click (juce::Point<int> editorPosition, int button = 1);
    bool doubleClick (juce::Point<int> editorPosition);
    bool mouseDown (juce::Point<int> editorPosition);
    bool mouseUp (juce::Point<int> editorPosition);
    bool moveMouse (juce::Point<int> editorPosition);
    bool drag (juce::Point<int> from, juce::Point<int> to, int steps = 10);
    bool scroll (juce::Point<int> editorPosition, int notches);
    // xdotool key names ("Return", "Escape", "shift+Tab"); sent to the
    // window with the keyboard focus.
    bool pressKey (const juce::String& keys);

private:
    class Window;

    HostedPlugin& plugin;
    std::unique_ptr<Window> window;
    juce::AudioProcessorEditor* pluginEditor = nullptr;
    juce::String error;
};
} // namespace zpedals::host
