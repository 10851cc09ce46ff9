// The information overlay of a built plug-in's editor, opened by a host in a
// real window and used with real mouse and keyboard events.
#include "HostedEditorScreen.h"

using namespace zpedals::host;
using namespace hosted_editor;

using HostedEditorOverlay = EditorTest;

namespace
{
const juce::Point<int> exitButtonCentre = exitButton.area.getCentre();

// A gesture on the open overlay: `press` (may be empty) starts it and must
// leave the overlay open; `finish` completes it.
struct ClosingGesture
{
    const char* name;
    std::function<bool (EditorWindow&)> press;
    std::function<bool (EditorWindow&)> finish;
    bool closes;
};

std::function<bool (EditorWindow&)> key (const char* keys)
{
    return [keys] (EditorWindow& w) { return w.pressKey (keys); };
}

// Keys first: a click on a button may leave the keyboard focus on it.
const ClosingGesture closingGestures[] {
    { "shift+Escape", {}, key ("shift+Escape"), false },
    { "ctrl+Escape", {}, key ("ctrl+Escape"), false },
    { "Escape", {}, key ("Escape"), true },
    { "exit button pressed, released elsewhere",
      [] (EditorWindow& w) { return w.mouseDown (exitButtonCentre); },
      [] (EditorWindow& w) { return w.mouseUp ({ exitButtonCentre.x, 600 }); }, false },
    { "exit button pressed and released",
      [] (EditorWindow& w) { return w.mouseDown (exitButtonCentre); },
      [] (EditorWindow& w) { return w.mouseUp (exitButtonCentre); }, true },
};

// Gestures on controls that the open overlay and its fade panel cover.
struct CoveredGesture
{
    const char* name;
    std::initializer_list<Face> faces;
    std::function<bool (EditorWindow&)> gesture;
};

const CoveredGesture coveredGestures[] {
    { "drag up on the input level knob", { Face::drive, Face::phaser },
      [] (EditorWindow& w) { return w.drag ({ 121, 129 }, { 121, 60 }, 4); } },
    { "drag up on the Gain knob", { Face::drive },
      [] (EditorWindow& w) { return w.drag ({ 136, 306 }, { 136, 240 }, 4); } },
    { "drag left on the Bias slider", { Face::phaser },
      [] (EditorWindow& w) { return w.drag ({ 124, 568 }, { 64, 568 }, 4); } },
    { "click on the top-bar bypass button", { Face::drive, Face::phaser },
      [] (EditorWindow& w) { return w.click ({ 240, 90 }); } },
    { "click beside the overlay, left", { Face::drive, Face::phaser },
      [] (EditorWindow& w) { return w.click ({ 20, 400 }); } },
    { "click below the overlay", { Face::drive, Face::phaser },
      [] (EditorWindow& w) { return w.click ({ 240, 655 }); } },
};

std::vector<float> parameterValues (HostedPlugin& plugin)
{
    std::vector<float> values;
    for (const auto& p : plugin.parameters())
        values.push_back (p.value);
    return values;
}
} // namespace

// The overlay opens a tick after the mouse goes down on the information
// button, without waiting for the release, and the release keeps it open.
TEST_P (HostedEditorOverlay, OpensOnMouseDownOnTheInformationButton)
{
    ZPEDALS_NEEDS_DISPLAY();
    openEditor();

    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (window->mouseDown (infoButtonCentre));
    // The overlay opens 100 ms after the press; the bound leaves room for the
    // mouse event's delivery and the screen grabs.
    const auto state = waitForOverlay (*window, closedShot, product(), OverlayState::open, 1000);
    const auto elapsed = juce::Time::getMillisecondCounter() - start;
    EXPECT_EQ (state, OverlayState::open) << "while the mouse is held on the information button, "
                                          << elapsed << " ms after pressing";

    ASSERT_TRUE (window->mouseUp (infoButtonCentre));
    window->settle (200);
    EXPECT_EQ (overlayState (screenshotOf (*window), closedShot, product()), OverlayState::open) << "after the release";
}

// Escape without modifiers closes the overlay, and so does releasing the
// mouse on the exit button; on closing the information button goes dark.
TEST_P (HostedEditorOverlay, ClosesOnEscapeAndOnExitButtonRelease)
{
    ZPEDALS_NEEDS_DISPLAY();
    openEditor();

    for (const auto& g : closingGestures)
    {
        SCOPED_TRACE (g.name);

        if (overlayState (screenshotOf (*window), closedShot, product()) != OverlayState::open)
        {
            ASSERT_TRUE (openOverlay());
        }

        if (g.press)
        {
            ASSERT_TRUE (g.press (*window));
            EXPECT_TRUE (showsFrames (*window, openOverlayPicture (product()), { { exitButton, 1 } }))
                << "the held exit button does not look pressed";
            EXPECT_EQ (overlayState (screenshotOf (*window), closedShot, product()), OverlayState::open)
                << "closed before the release";
        }

        ASSERT_TRUE (g.finish (*window));

        if (g.closes)
        {
            EXPECT_EQ (waitForOverlay (*window, closedShot, product(), OverlayState::closed, 2000), OverlayState::closed);
            EXPECT_TRUE (showsFrames (*window, background(), { { infoButton, 0 } }));
        }
        else
        {
            window->settle (150);
            EXPECT_EQ (overlayState (screenshotOf (*window), closedShot, product()), OverlayState::open);
        }
    }
}

// While the overlay is open, the controls under it and beside it do nothing.
TEST_P (HostedEditorOverlay, CoversTheControlsBehindIt)
{
    ZPEDALS_NEEDS_DISPLAY();
    openEditor();
    ASSERT_TRUE (openOverlay());

    for (const auto& g : coveredGestures)
    {
        if (! hasFace (product(), g.faces))
            continue;

        SCOPED_TRACE (g.name);
        const auto values = parameterValues (*plugin);
        const auto openShot = screenshotOf (*window);
        ASSERT_TRUE (g.gesture (*window));
        EXPECT_EQ (parameterValues (*plugin), values) << "a parameter changed";
        EXPECT_EQ (pixelsDiffering (openShot, screenshotOf (*window), openShot.getBounds()), 0)
            << "the window changed";
    }
}

ZPEDALS_FOR_EACH_BUILT_PRODUCT (HostedEditorOverlay);
