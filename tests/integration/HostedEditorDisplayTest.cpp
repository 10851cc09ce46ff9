// What the editor of a built plug-in shows, opened by a host in a real
// window: its size, its controls' frames as the host automates them, the
// meters while audio runs, the bypass LED and the sample rate in the
// information overlay.
#include "HostedEditorScreen.h"

using namespace zpedals::host;
using namespace hosted_editor;

using HostedEditorDisplay = EditorTest;

namespace
{
//---- knobs and sliders ----------------------------------------------------------
struct KnobCase
{
    Face face;
    const char* parameter;
    StripControl control;
    int frameAtHalf;   // the frame for the value 0.5
    int frameAtOne;    // the frame for the value 1 (0 shows frame 0)
};

const KnobCase knobCases[] {
    { Face::drive, "Input Level", { "input level knob", "krvl/KRVLKnobInput.png", { 88, 96, 66, 66 } }, 30, 60 },
    { Face::drive, "Output Level", { "output level knob", "krvl/KRVLKnobOutput.png", { 324, 96, 66, 66 } }, 30, 60 },
    { Face::drive, "Gain", { "Gain knob", "krvl/KnobKRVLGain.png", { 100, 270, 72, 72 } }, 30, 60 },
    { Face::drive, "Bass", { "Bass knob", "krvl/KnobKRVLBass.png", { 131, 198, 72, 72 } }, 30, 60 },
    { Face::drive, "Middle", { "Middle knob", "krvl/KnobKRVLMiddle.png", { 204, 198, 72, 72 } }, 30, 60 },
    { Face::drive, "Treble", { "Treble knob", "krvl/KnobKRVLTreble.png", { 277, 198, 72, 72 } }, 30, 60 },
    { Face::drive, "Level", { "Level knob", "krvl/KnobKRVLLevel.png", { 307, 270, 72, 72 } }, 30, 60 },

    { Face::phaser, "Input Level", { "input level knob", "orbelle/OrbelleKnobInput.png", { 88, 96, 66, 66 } }, 30, 60 },
    { Face::phaser, "Output Level", { "output level knob", "orbelle/OrbelleKnobOutput.png", { 324, 96, 66, 66 } }, 30, 60 },
    { Face::phaser, "Speed", { "Speed slider", "orbelle/KnobSpeed.png", { 67, 495, 346, 33 } }, 43, 86 },
    { Face::phaser, "Bias", { "Bias slider", "orbelle/KnobBias.png", { 67, 552, 114, 33 } }, 24, 48 },
    { Face::phaser, "Depth", { "Depth slider", "orbelle/KnobDepth.png", { 183, 552, 114, 33 } }, 24, 48 },
    { Face::phaser, "Ramp", { "Ramp slider", "orbelle/KnobRamp.png", { 297, 552, 114, 33 } }, 24, 48 },
};

//---- meters -----------------------------------------------------------------------
// The bars' places; the right bar's first row covers the left bar's last.
const StripControl inputMeterLeft { "input meter, left", "common/ZPedalsVuInL.png", { 60, 54, 126, 10 }, { 60, 54, 126, 9 } };
const StripControl inputMeterRight { "input meter, right", "common/ZPedalsVuInR.png", { 60, 63, 126, 10 } };
const StripControl outputMeterLeft { "output meter, left", "common/ZPedalsVuOutL.png", { 294, 54, 126, 10 }, { 294, 54, 126, 9 } };
const StripControl outputMeterRight { "output meter, right", "common/ZPedalsVuOutR.png", { 294, 63, 126, 10 } };

// With the pedal bypassed, a sine of amplitude a peaks at a x 1.5 x input
// level after the input stage and at that x 2.6666667 x output level at the
// output; a meter shows trunc (peak x 22), at most 24. Every peak here lies
// well inside its frame.
struct MeterCase
{
    const char* name;
    float inputLevel, outputLevel, left, right;
    int inputLeft, inputRight, outputLeft, outputRight;
};

const MeterCase meterCases[] {
    { "silence", 0.5f, 0.5f, 0.0f, 0.0f, 0, 0, 0, 0 },
    // in: 0.075, 0.15; out: 0.1, 0.2
    { "quiet, unity gain", 0.5f, 0.5f, 0.1f, 0.2f, 1, 3, 2, 4 },
    // in: 0.48, 0.9; out: 0.832, 1.56
    { "hot, right overloads the output", 0.8f, 0.65f, 0.4f, 0.75f, 10, 19, 18, 24 },
    // in: 1.2, 0.075; out: 3.2, 0.2
    { "left overloads both", 1.0f, 1.0f, 0.8f, 0.05f, 24, 1, 24, 4 },
};

//---- bypass -----------------------------------------------------------------------
const StripControl topBarBypassButton { "top-bar bypass button", "common/ZPedalsButtonBypass.png", { 204, 67, 72, 46 } };

// What shows the pedal's bypass: lit while engaged, dark while bypassed.
std::vector<FrameExpectation> bypassDisplay (const BuiltProduct& product, bool bypassed)
{
    std::vector<FrameExpectation> shown { { topBarBypassButton, bypassed ? 1 : 0 } };

    if (faceOf (product) == Face::drive)
    {
        shown.push_back ({ { "LED", productPicture (product, "LedKR.png", "LedVL.png"), { 232, 366, 15, 15 } },
                           bypassed ? 0 : 1 });
        // The footswitch shows its pressed frame only while held, never the state.
        shown.push_back ({ { "footswitch", productPicture (product, "SwitchKRBypass.png", "SwitchVLBypass.png"),
                             { 202, 432, 75, 75 } }, 0 });
    }
    else
    {
        // Frame 0 is the dark one; any other is lit.
        shown.push_back ({ { "speed LEDs", "orbelle/LedSpeed.png", { 67, 475, 346, 12 } }, 0, ! bypassed });
        shown.push_back ({ { "lenses", "orbelle/OrbelleLenses.png", { 68, 216, 344, 54 } }, 0, ! bypassed });
    }

    return shown;
}

struct BypassChange
{
    const char* name;
    std::initializer_list<Face> faces;
    std::function<bool (EditorWindow&, HostedPlugin&, bool bypass)> change;
};

const BypassChange bypassChanges[] {
    { "host automation", { Face::drive, Face::phaser },
      [] (EditorWindow&, HostedPlugin& p, bool bypass) { return p.setParameter ("Pedal Bypass", bypass ? 1.0f : 0.0f); } },
    { "top-bar button", { Face::drive, Face::phaser },
      [] (EditorWindow& w, HostedPlugin&, bool) { return w.click ({ 240, 90 }); } },
    { "footswitch", { Face::drive },
      [] (EditorWindow& w, HostedPlugin&, bool) { return w.click ({ 239, 469 }); } },
};

bool waitForParameter (HostedPlugin& plugin, const char* name, float value)
{
    return pumpUntil ([&] { return plugin.getParameter (name) == value; }, 3000);
}

// Rows of `image` in which some pixel differs from `plain` (at `origin`) by
// more than a faint shade: where the text is.
std::vector<int> rowsWithText (const juce::Image& image, const juce::Image& plain, juce::Point<int> origin)
{
    std::vector<int> rows;

    for (int y = 0; y < image.getHeight(); ++y)
        if (pixelsDiffering (plain, image, { origin.x, origin.y + y, image.getWidth(), 1 }, -origin, 40) > 0)
            rows.push_back (y);

    return rows;
}
} // namespace

// The window is 480 x 672, shows no resize corner, and keeps its size and
// layout when the host asks for a larger editor.
TEST_P (HostedEditorDisplay, KeepsItsSizeAndLayout)
{
    ZPEDALS_NEEDS_DISPLAY();
    openEditor();

    EXPECT_EQ (window->editorScreenBounds().getWidth(), 480);
    EXPECT_EQ (window->editorScreenBounds().getHeight(), 672);
    EXPECT_EQ (closedShot.getBounds(), juce::Rectangle<int> (0, 0, 480, 672));

    const juce::Rectangle<int> corner { 456, 648, 24, 24 };
    EXPECT_EQ (pixelsDiffering (background(), closedShot, corner), 0) << "something is drawn in the corner";

    window->editor()->setSize (600, 760);
    window->settle (300);
    const auto asked = screenshotOf (*window);
    ASSERT_TRUE (asked.isValid()) << window->lastError();
    ASSERT_EQ (asked.getBounds(), juce::Rectangle<int> (0, 0, 600, 760)) << "the host's frame did not grow";
    EXPECT_EQ (pixelsDiffering (closedShot, asked, closedShot.getBounds()), 0)
        << "the editor changed when the host asked for 600 x 760";

    // Beyond 480 x 672 only the host's own plain fill shows.
    const auto beside = asked.getPixelAt (590, 10);
    for (auto p : { juce::Point<int> { 481, 5 }, { 599, 700 }, { 10, 759 } })
        EXPECT_EQ (asked.getPixelAt (p.x, p.y), beside) << p.toString();

    window->editor()->setSize (480, 672);
    window->settle (200);
    EXPECT_EQ (pixelsDiffering (closedShot, screenshotOf (*window), closedShot.getBounds()), 0)
        << "the editor changed when the host went back to 480 x 672";

    // The overlay still opens at its place.
    EXPECT_TRUE (openOverlay());
}

// Knobs and sliders show the frame of the value the host sets, from the
// moment the editor opens.
TEST_P (HostedEditorDisplay, KnobsFollowHostAutomation)
{
    ZPEDALS_NEEDS_DISPLAY();

    std::vector<const KnobCase*> knobs;
    for (const auto& k : knobCases)
        if (k.face == faceOf (product()))
            knobs.push_back (&k);

    auto setAll = [&] (float value)
    {
        for (auto* k : knobs)
            EXPECT_TRUE (plugin->setParameter (k->parameter, value)) << k->parameter;
    };

    auto showing = [&] (int KnobCase::* frame)
    {
        std::vector<FrameExpectation> expected;
        for (auto* k : knobs)
            expected.push_back ({ k->control, frame != nullptr ? k->*frame : 0 });
        return expected;
    };

    // Set before the editor exists: it opens showing them, not its own start value.
    setAll (0.0f);
    openEditor();
    EXPECT_TRUE (showsFrames (*window, background(), showing (nullptr))) << "opened with every value at 0";

    setAll (1.0f);
    EXPECT_TRUE (showsFrames (*window, background(), showing (&KnobCase::frameAtOne))) << "at 1";

    setAll (0.5f);
    EXPECT_TRUE (showsFrames (*window, background(), showing (&KnobCase::frameAtHalf))) << "at 0.5";

    setAll (0.0f);
    EXPECT_TRUE (showsFrames (*window, background(), showing (nullptr))) << "at 0";
}

// The meters show trunc (22 x peak) for a steady sine running through the
// plug-in on the audio thread while the editor is open.
TEST_P (HostedEditorDisplay, MetersShowSteadyPeaks)
{
    ZPEDALS_NEEDS_DISPLAY();
    // Bypassed, the pedal leaves the level stages' gain exact.
    ASSERT_TRUE (plugin->setParameter ("Pedal Bypass", 1.0f));
    openEditor();
    AudioThread audio (*plugin, 0.0f, 0.0f);

    for (const auto& c : meterCases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (plugin->setParameter ("Input Level", c.inputLevel));
        ASSERT_TRUE (plugin->setParameter ("Output Level", c.outputLevel));
        audio.setAmplitudes (c.left, c.right);

        // Confirmed a tick and a half later: a level change ramps through
        // other peaks first.
        EXPECT_TRUE (showsFrames (*window, background(),
                                  { { inputMeterLeft, c.inputLeft }, { inputMeterRight, c.inputRight },
                                    { outputMeterLeft, c.outputLeft }, { outputMeterRight, c.outputRight } },
                                  4000, 150));
    }

    EXPECT_GT (audio.blocksProcessed(), 0);
}

// The LED is lit while the pedal is engaged and dark while it is bypassed,
// whichever control or the host changed "Pedal Bypass"; the top-bar button
// shows the same state.
TEST_P (HostedEditorDisplay, LedShowsBypassWhoeverChangesIt)
{
    ZPEDALS_NEEDS_DISPLAY();
    openEditor();
    EXPECT_TRUE (showsFrames (*window, background(), bypassDisplay (product(), false))) << "as opened";

    for (const auto& c : bypassChanges)
    {
        if (! hasFace (product(), c.faces))
            continue;

        SCOPED_TRACE (c.name);

        for (bool bypass : { true, false })
        {
            ASSERT_TRUE (c.change (*window, *plugin, bypass));
            EXPECT_TRUE (waitForParameter (*plugin, "Pedal Bypass", bypass ? 1.0f : 0.0f))
                << "Pedal Bypass is " << plugin->getParameter ("Pedal Bypass");
            EXPECT_TRUE (showsFrames (*window, background(), bypassDisplay (product(), bypass)))
                << (bypass ? "bypassed" : "engaged");
        }
    }
}

// The cabinet switch shows frame 1 exactly while "CabSim" is on.
TEST_P (HostedEditorDisplay, CabinetSwitchShowsItsParameter)
{
    ZPEDALS_NEEDS_DISPLAY();
    if (faceOf (product()) != Face::drive)
        GTEST_SKIP() << "no cabinet switch on this pedal";

    const StripControl cabSwitch { "cabinet switch", productPicture (product(), "SwitchKRCabSim.png", "SwitchVLCabSim.png"),
                                   { 216, 296, 50, 50 } };

    const struct
    {
        const char* name;
        std::function<bool (EditorWindow&, HostedPlugin&)> change;
        bool on;
    } changes[] {
        { "host sets it on", [] (EditorWindow&, HostedPlugin& p) { return p.setParameter ("CabSim", 1.0f); }, true },
        { "host sets it off", [] (EditorWindow&, HostedPlugin& p) { return p.setParameter ("CabSim", 0.0f); }, false },
        { "click turns it on", [] (EditorWindow& w, HostedPlugin&) { return w.click ({ 241, 321 }); }, true },
        { "click turns it off", [] (EditorWindow& w, HostedPlugin&) { return w.click ({ 241, 321 }); }, false },
    };

    openEditor();
    EXPECT_TRUE (showsFrames (*window, background(), { { cabSwitch, 0 } })) << "as opened";

    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (c.change (*window, *plugin));
        EXPECT_TRUE (waitForParameter (*plugin, "CabSim", c.on ? 1.0f : 0.0f));
        EXPECT_TRUE (showsFrames (*window, background(), { { cabSwitch, c.on ? 1 : 0 } }));
    }
}

// The overlay's second information line shows the rate the host prepared the
// plug-in at, within a tick of a change, whether the overlay is open or not.
TEST_P (HostedEditorDisplay, InformationShowsTheHostSampleRate)
{
    ZPEDALS_NEEDS_DISPLAY();
    openEditor (44100.0);
    ASSERT_TRUE (openOverlay());

    // The information text field: two lines, the rate on the second.
    const juce::Rectangle<int> infoText { 65, 208, 350, 40 };
    auto text = [&] { return screenshotOf (*window).getClippedImage (infoText).createCopy(); };
    auto same = [&] (const juce::Image& a, const juce::Image& b)
    {
        return pixelsDiffering (a, b, a.getBounds()) == 0;
    };

    const auto at44100 = text();
    const auto textRows = rowsWithText (at44100, openOverlayPicture (product()), infoText.getPosition());
    ASSERT_FALSE (textRows.empty()) << "no text where the information lines belong";

    // The first line: the first run of rows with text.
    size_t firstLineEnd = 1;
    while (firstLineEnd < textRows.size() && textRows[firstLineEnd] == textRows[firstLineEnd - 1] + 1)
        ++firstLineEnd;
    const int firstLineBottom = textRows[firstLineEnd - 1] + 1;

    // A tick is 100 ms; the bound leaves room for the screen grabs.
    plugin->prepare (96000.0, 512);
    juce::Image at96000;
    EXPECT_TRUE (pumpUntil ([&] { return ! same (at96000 = text(), at44100); }, 1000))
        << "the information did not change within a second of the new rate";

    EXPECT_EQ (pixelsDiffering (at44100, at96000, { 0, 0, at44100.getWidth(), firstLineBottom }), 0)
        << "the first line changed";

    plugin->prepare (44100.0, 512);
    EXPECT_TRUE (pumpUntil ([&] { return same (text(), at44100); }, 1000)) << "back at 44100";

    // With the overlay closed the text still follows the rate.
    ASSERT_TRUE (window->click (exitButton.area.getCentre()));
    ASSERT_EQ (waitForOverlay (*window, closedShot, product(), OverlayState::closed, 2000), OverlayState::closed);
    plugin->prepare (96000.0, 512);
    window->settle (300);
    ASSERT_TRUE (openOverlay());
    EXPECT_TRUE (same (text(), at96000)) << "the reopened overlay does not show 96000";
}

ZPEDALS_FOR_EACH_BUILT_PRODUCT (HostedEditorDisplay);
