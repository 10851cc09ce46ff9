#pragma once

#include "core/PluginProcessor.h"
#include "editor/KRVLPanel.h"
#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "core/ZPedals.h"

#include <functional>
#include <memory>

// One Skarnel processor with its editor open in a desktop window, driven the
// way a user drives it: mouse and key events go through the window's peer,
// so hit-testing, focus and the fade panel's blocking are the real ones.
class EditorHarness
{
public:
    explicit EditorHarness (bool onDesktop = true);
    ~EditorHarness();

    ZPedalsAudioProcessor processor;
    std::unique_ptr<ZPedalsAudioProcessorEditor> editor;

    MainPanel& mainPanel() const { return editor->getMainPanel(); }
    KRVLPanel& pedalPanel() const;

    // What the window shows, as drawn into an image.
    juce::Image snapshot() const;

    // Positions are in window coordinates.
    void mouseDown (juce::Point<int> at, juce::ModifierKeys mods = {});
    void mouseUp (juce::Point<int> at);
    void click (juce::Point<int> at);
    void moveMouse (juce::Point<int> at);
    void dragTo (juce::Point<int> at);   // with the button held since mouseDown
    // Moves the system's pointer too, which is what tooltips follow.
    void movePointer (juce::Point<int> at);
    bool pressKey (const juce::KeyPress& key);

    // Host-side parameter change, as automation would make it.
    void setParameter (const juce::String& id, float normalisedValue);
    float parameterValue (const juce::String& id) const;

    // Runs the message loop until the editor's timer has ticked once more.
    void waitForTick();

    // Runs the message loop until the condition holds; false on time-out.
    static bool runUntil (const std::function<bool()>& condition, int timeoutMs = 3000);
    static void runFor (int milliseconds);

private:
    void sendMouse (juce::Point<int> at, juce::ModifierKeys mods);
};

// Centre of a component, in window coordinates.
juce::Point<int> centreOf (const juce::Component& c);
// Bounds of a component, in window coordinates.
juce::Rectangle<int> boundsInWindow (const juce::Component& c);
