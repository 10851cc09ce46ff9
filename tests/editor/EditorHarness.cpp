/*
 * Implements EditorHarness. A gtest environment holds JUCE's GUI initialiser for the whole run.
 * Each harness builds the processor's editor and, if asked, puts it in a desktop window. Mouse and
 * key events go through that window's peer, and parameters change through the processor's
 * parameter tree as host gestures. runUntil and runFor pump the message loop so that timers and
 * asynchronous callbacks run between test steps. The mouse and key helpers need a peer, so they
 * only act on harnesses made with onDesktop true.
 */
#include "EditorHarness.h"

#include <gtest/gtest.h>

namespace
{
   #if JUCE_LINUX
    // Without a window manager some window properties name atoms that do not
    // exist. A JUCE application ignores such X errors; a test program gets
    // Xlib's default handler, which ends the process, unless it sets its own.
    void ignoreHarmlessXErrors()
    {
        // Static, so the library stays loaded for as long as the installed handler can be called.
        static juce::DynamicLibrary x11 ("libX11.so.6");
        using Handler = int (*) (void*, void*);
        using SetHandler = Handler (*) (Handler);
        // Resolved at run time rather than linked. If the library or the symbol is missing, no
        // handler is installed.
        if (auto setHandler = (SetHandler) x11.getFunction ("XSetErrorHandler"))
            setHandler ([] (void*, void*) { return 0; });
    }
   #else
    void ignoreHarmlessXErrors() {}
   #endif

    // JUCE's GUI set-up lives once for the whole test run.
    class JuceGuiEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
            ignoreHarmlessXErrors();
        }
        void TearDown() override { gui.reset(); }

    private:
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    };

    // Registered during static initialisation. gtest owns the environment and calls SetUp before
    // the first test and TearDown after the last.
    [[maybe_unused]] auto* const juceEnvironment = ::testing::AddGlobalTestEnvironment (new JuceGuiEnvironment);
}

EditorHarness::EditorHarness (bool onDesktop)
{
    // createEditor returns the base editor type; the cast is needed to reach getMainPanel.
    editor.reset (dynamic_cast<ZPedalsAudioProcessorEditor*> (processor.createEditor()));

    if (onDesktop)
    {
        editor->setVisible (true);
        editor->addToDesktop (0);
        // Pumps messages for 20 ms so that whatever showing the window posts is handled before the
        // test acts.
        runFor (20);
    }
}

EditorHarness::~EditorHarness()
{
    editor.reset();
}

KRVLPanel& EditorHarness::pedalPanel() const
{
    // A dynamic_cast on a reference throws std::bad_cast if the pedal panel is another type.
    return dynamic_cast<KRVLPanel&> (*mainPanel().pedalPanel);
}

juce::Image EditorHarness::snapshot() const
{
    // Renders the whole editor with its children at scale 1, so image pixels line up with window
    // coordinates.
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
}

void EditorHarness::sendMouse (juce::Point<int> at, juce::ModifierKeys mods)
{
    auto* peer = editor->getPeer();
    // An assertion in a void helper only returns from sendMouse. The calling test goes on but is
    // marked failed.
    ASSERT_NE (peer, nullptr) << "the editor needs a desktop window";
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), mods,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
}

void EditorHarness::mouseDown (juce::Point<int> at, juce::ModifierKeys mods)
{
    // A button-less event first puts the mouse at the point, so the pressed event that follows is
    // a mouse-down there rather than a drag from the last position.
    sendMouse (at, {});
    sendMouse (at, mods.withFlags (juce::ModifierKeys::leftButtonModifier));
}

void EditorHarness::mouseUp (juce::Point<int> at)
{
    // Same point with no button flags: the peer sees the button released there.
    sendMouse (at, {});
}

void EditorHarness::click (juce::Point<int> at)
{
    mouseDown (at);
    mouseUp (at);
}

void EditorHarness::moveMouse (juce::Point<int> at)
{
    sendMouse (at, {});
}

void EditorHarness::dragTo (juce::Point<int> at)
{
    // The left button stays flagged, so the peer reports a drag. This is only meaningful after
    // mouseDown.
    sendMouse (at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
}

void EditorHarness::movePointer (juce::Point<int> at)
{
    juce::Desktop::setMousePosition (editor->localPointToGlobal (at));
    sendMouse (at, {});
}

bool EditorHarness::pressKey (const juce::KeyPress& key)
{
    auto* peer = editor->getPeer();
    // Returns false both when there is no window and when no component consumed the key.
    return peer != nullptr && peer->handleKeyPress (key);
}

void EditorHarness::setParameter (const juce::String& id, float normalisedValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    // The begin and end gesture calls around the change make it look like host automation to the
    // parameter's listeners.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (normalisedValue);
    parameter->endChangeGesture();
}

float EditorHarness::parameterValue (const juce::String& id) const
{
    auto* parameter = processor.parameters.getParameter (id);
    // Returns -1 for an unknown id. No normalised value is -1, so a comparison in a test fails
    // instead of dereferencing null.
    return parameter != nullptr ? parameter->getValue() : -1.0f;
}

void EditorHarness::waitForTick()
{
    // The timer takes every peak; a marker in a cell shows when it has run.
    // Other cells may already hold values a test wants to see on this tick.
    auto& marker = processor.outputPeak[1];
    const float previous = marker.load();
    // A positive peak a test has stored is kept. Otherwise 1e-6 makes the cell nonzero, for
    // example 0 becomes 1e-6, and the timer taking it back to 0 marks the tick.
    marker.store (previous > 0.0f ? previous : 1.0e-6f);
    ASSERT_TRUE (runUntil ([&] { return marker.load() == 0.0f; })) << "the editor's timer did not tick";
}

bool EditorHarness::runUntil (const std::function<bool()>& condition, int timeoutMs)
{
    // The deadline is measured on the high-resolution millisecond counter, which is compared again
    // after every slice of the loop.
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;
        // Runs the loop in 2 ms slices, so the condition is checked soon after each batch of
        // messages.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    return true;
}

void EditorHarness::runFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::Point<int> centreOf (const juce::Component& c)
{
    return boundsInWindow (c).getCentre();
}

juce::Rectangle<int> boundsInWindow (const juce::Component& c)
{
    auto* window = c.getTopLevelComponent();
    // Converts c's own bounds into the top-level component's space. For the editor on the desktop,
    // that space is window coordinates.
    return window->getLocalArea (&c, c.getLocalBounds());
}
