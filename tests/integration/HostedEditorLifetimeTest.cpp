// Opening and closing a built plug-in's editor many times, also while audio
// runs on another thread and while the information overlay is about to
// open. The ordinary test run makes a few rounds; scripts/editor-leak-check.sh
// runs these tests with many rounds under a leak checker.
#include "HostedEditorScreen.h"

using namespace zpedals::host;
using namespace hosted_editor;

using HostedEditorLifetime = ProductTest;

namespace
{
// Rounds of opening and closing: ZPEDALS_EDITOR_CYCLES (the leak check
// uses 100) and, while audio runs, ZPEDALS_EDITOR_CYCLES_WITH_AUDIO.
int cyclesFromEnvironment (const char* name, int fallback)
{
    const auto text = juce::SystemStats::getEnvironmentVariable (name, {});
    return text.isEmpty() ? fallback : juce::jmax (1, text.getIntValue());
}

int editorCycles()           { return cyclesFromEnvironment ("ZPEDALS_EDITOR_CYCLES", 2); }
int editorCyclesWithAudio()  { return cyclesFromEnvironment ("ZPEDALS_EDITOR_CYCLES_WITH_AUDIO", 2); }

// Opens the editor, lets it paint and run a timer tick or so, closes it.
void openAndClose (HostedPlugin& plugin)
{
    EditorWindow window (plugin);
    ASSERT_TRUE (window.hasEditor());
    ASSERT_TRUE (pumpUntil ([&] { return window.editor()->isShowing(); }, 5000)) << "the editor did not show";
    pumpMessages (150);
}

// A last editor still opens, paints and follows the host.
void expectWorkingEditor (HostedPlugin& plugin, const juce::Image& background)
{
    EditorWindow window (plugin);
    ASSERT_TRUE (waitUntilPainted (window, background)) << window.lastError();
    ASSERT_TRUE (plugin.setParameter ("Pedal Bypass", 1.0f));
    EXPECT_TRUE (showsFrames (window, {}, { { { "top-bar bypass button", "common/ZPedalsButtonBypass.png",
                                                { 204, 67, 72, 46 } }, 1 } }));
    ASSERT_TRUE (plugin.setParameter ("Pedal Bypass", 0.0f));
}
} // namespace

TEST_P (HostedEditorLifetime, OpensAndClosesAgainAndAgain)
{
    ZPEDALS_NEEDS_DISPLAY();
    plugin->prepare (48000.0, 512);

    for (int i = 0; i < editorCycles() && ! HasFatalFailure(); ++i)
        openAndClose (*plugin);

    expectWorkingEditor (*plugin, backgroundOf (product()));
}

TEST_P (HostedEditorLifetime, OpensAndClosesWhileAudioRuns)
{
    ZPEDALS_NEEDS_DISPLAY();
    plugin->prepare (48000.0, 512);

    {
        AudioThread audio (*plugin, 0.5f, 0.25f);

        for (int i = 0; i < editorCyclesWithAudio() && ! HasFatalFailure(); ++i)
            openAndClose (*plugin);

        EXPECT_GT (audio.blocksProcessed(), 0);
    }

    expectWorkingEditor (*plugin, backgroundOf (product()));
}

// The overlay opens a while after the click; an editor closed in between must
// not be touched when that while is over.
TEST_P (HostedEditorLifetime, ClosesRightAfterAClickOnTheInformationButton)
{
    ZPEDALS_NEEDS_DISPLAY();
    plugin->prepare (48000.0, 512);
    juce::Point<int> button;

    {
        EditorWindow window (*plugin);
        ASSERT_TRUE (waitUntilPainted (window, backgroundOf (product()))) << window.lastError();
        button = window.toScreen (infoButtonCentre);
        // Straight to xdotool: the window's own calls pump the message loop past the delay.
        ASSERT_TRUE (xinput::mouseDown (button));

        // Close as soon as the click has arrived: the button is lit (or, on
        // a slow machine, the overlay already open).
        EXPECT_TRUE (pumpUntil ([&]
        {
            const auto shot = screenshotOf (window);
            const auto lit = shownFrame (shot, infoButton, backgroundOf (product()));
            return (lit.isClear() && lit.frame == 1) || overlayState (shot, {}, product()) == OverlayState::open;
        }, 5000)) << "the click on the information button did not arrive";
    }

    ASSERT_TRUE (xinput::mouseUp (button));
    pumpMessages (400);
    expectWorkingEditor (*plugin, backgroundOf (product()));
}

ZPEDALS_FOR_EACH_BUILT_PRODUCT (HostedEditorLifetime);
