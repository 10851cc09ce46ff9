// Every control shows the frame of its strip that its parameter or its state
// asks for.
#include "EditorHarness.h"
#include "ShownFrame.h"

#include <gtest/gtest.h>

namespace
{
    // area is where the control sits in the window, and frameHeight is the height of one frame of
    // the named image. In every entry here frameHeight equals the area's height.
    struct Strip
    {
        const char* name;
        juce::Rectangle<int> area;   // in the window
        int frameHeight;
    };

    struct Knob
    {
        const char* parameterId;
        Strip strip;
    };

    // These areas are the same window rectangles that EditorWindowTests checks for the input and
    // output sliders and the pedal panel's five sliders, in the same order.
    const Knob knobs[] = {
        { "inlevel",  { "KRVLKnobInput_png",  { 88, 96, 66, 66 }, 66 } },
        { "outlevel", { "KRVLKnobOutput_png", { 324, 96, 66, 66 }, 66 } },
        { "pslider0", { "KnobKRVLGain_png",   { 100, 270, 72, 72 }, 72 } },
        { "pslider1", { "KnobKRVLBass_png",   { 131, 198, 72, 72 }, 72 } },
        { "pslider2", { "KnobKRVLMiddle_png", { 204, 198, 72, 72 }, 72 } },
        { "pslider3", { "KnobKRVLTreble_png", { 277, 198, 72, 72 }, 72 } },
        { "pslider4", { "KnobKRVLLevel_png",  { 307, 270, 72, 72 }, 72 } },
    };

    const Strip led        { "LedKR_png",               { 232, 366, 15, 15 }, 15 };
    const Strip cabSwitch  { "SwitchKRCabSim_png",      { 216, 296, 50, 50 }, 50 };
    const Strip footswitch { "SwitchKRBypass_png",      { 202, 432, 75, 75 }, 75 };
    const Strip bypassTop  { "ZPedalsButtonBypass_png", { 204, 67, 72, 46 }, 46 };
    const Strip infoTop    { "ZPedalsButtonInfo_png",   { 204, 114, 72, 36 }, 36 };

    // Takes a fresh snapshot on every call, so the frame reflects the state after the last event
    // or parameter change.
    int frameOf (const EditorHarness& h, const Strip& s)
    {
        return shownFrame (h.snapshot(), s.area, s.name, s.frameHeight);
    }

    // The LED shows frame 1 while the pedal is engaged (pbypass 0) and frame 0 while it is
    // bypassed.
    constexpr int ledLit = 1, ledDark = 0;
}

TEST (ControlFrames, KnobsFollowTheirParametersFromTheHostSide)
{
    EditorHarness h;
    // Each expected frame is the normalised value times 60; for example 0.25 gives frame 15 and
    // 1.0 gives frame 60. The final 0.0 checks that a knob comes back down.
    const struct { float value; int frame; } steps[] = {
        { 0.0f, 0 }, { 0.25f, 15 }, { 0.5f, 30 }, { 0.75f, 45 }, { 1.0f, 60 }, { 0.0f, 0 },
    };

    for (const auto& knob : knobs)
        for (const auto& step : steps)
        {
            h.setParameter (knob.parameterId, step.value);
            EXPECT_EQ (frameOf (h, knob.strip), step.frame) << knob.parameterId << " at " << step.value;
        }
}

TEST (ControlFrames, KnobsOpenAtTheParametersValuesNotAtTheMiddle)
{
    // The harness is built off the desktop and its first editor is dropped, so the parameters
    // below are set while no editor exists.
    EditorHarness h (false);
    h.editor.reset();

    // Even-index knobs go to 0 and odd-index knobs go to 1. A knob that opened at the middle
    // frame, 30, fails either way.
    for (int i = 0; i < (int) std::size (knobs); ++i)
        h.setParameter (knobs[i].parameterId, i % 2 == 0 ? 0.0f : 1.0f);

    h.editor.reset (dynamic_cast<ZPedalsAudioProcessorEditor*> (h.processor.createEditor()));
    for (int i = 0; i < (int) std::size (knobs); ++i)
        EXPECT_EQ (frameOf (h, knobs[i].strip), i % 2 == 0 ? 0 : 60) << knobs[i].parameterId;
}

TEST (ControlFrames, DraggingAKnobUpwardsRaisesItsParameter)
{
    EditorHarness h;
    // knobs[4] is pslider2, the middle knob. At 0.5 it starts on frame 30.
    const auto& middle = knobs[4];
    h.setParameter (middle.parameterId, 0.5f);
    const auto start = middle.strip.area.getCentre();

    h.mouseDown (start);
    // Moves 40 pixels up with the left button still held, so the slider sees a drag.
    h.dragTo (start.translated (0, -40));
    h.mouseUp (start.translated (0, -40));
    EXPECT_GT (h.parameterValue (middle.parameterId), 0.55f);
    // Both bounds use 0.55 rather than a fixed result: 0.55 times 60 is frame 33, so any rise
    // above that passes whatever the drag sensitivity is.
    EXPECT_GT (frameOf (h, middle.strip), 33);
}

TEST (ControlFrames, LedIsLitExactlyWhileThePedalIsEngagedWhicheverControlSwitchesIt)
{
    EditorHarness h;
    auto& m = h.mainPanel();
    const auto footswitchAt = centreOf (*h.pedalPanel().bypassSwitch);
    const auto topBarAt = centreOf (*m.pedalSelectPanel->bypassButton);

    // The two click ways ignore their argument and rely on each click toggling. The order true and
    // then false within each loop pass keeps every way starting from engaged.
    const struct { const char* how; std::function<void (bool)> switchBypass; } ways[] = {
        { "host automation", [&] (bool on) { h.setParameter ("pbypass", on ? 1.0f : 0.0f); } },
        { "footswitch",      [&] (bool)    { h.click (footswitchAt); } },
        { "top-bar button",  [&] (bool)    { h.click (topBarAt); } },
    };

    // This is an assertion because the loop's toggling assumes the pedal starts engaged.
    ASSERT_EQ (frameOf (h, led), ledLit);
    for (const auto& way : ways)
    {
        way.switchBypass (true);
        EXPECT_EQ (h.parameterValue ("pbypass"), 1.0f) << way.how;
        EXPECT_EQ (frameOf (h, led), ledDark) << way.how;
        EXPECT_EQ (frameOf (h, bypassTop), 1) << way.how;
        EXPECT_EQ (frameOf (h, footswitch), 0) << way.how;   // the footswitch never shows the state

        way.switchBypass (false);
        EXPECT_EQ (h.parameterValue ("pbypass"), 0.0f) << way.how;
        EXPECT_EQ (frameOf (h, led), ledLit) << way.how;
        EXPECT_EQ (frameOf (h, bypassTop), 0) << way.how;
    }
}

TEST (ControlFrames, FootswitchActsOnMouseDownAndShowsItsPressedFrameOnlyWhileHeld)
{
    EditorHarness h;
    const auto at = centreOf (*h.pedalPanel().bypassSwitch);

    // A mouse-down without release already bypasses the pedal. Frame 1 of the footswitch lasts
    // only while the button is held.
    h.mouseDown (at);
    EXPECT_EQ (h.parameterValue ("pbypass"), 1.0f);
    EXPECT_EQ (frameOf (h, footswitch), 1);
    EXPECT_EQ (frameOf (h, led), ledDark);

    h.mouseUp (at);
    EXPECT_EQ (h.parameterValue ("pbypass"), 1.0f);
    EXPECT_EQ (frameOf (h, footswitch), 0);
}

TEST (ControlFrames, CabSwitchShowsFrameOneExactlyWhileItsParameterIsOn)
{
    EditorHarness h;
    const auto at = centreOf (*h.pedalPanel().buttons[0]);

    EXPECT_EQ (frameOf (h, cabSwitch), 0);

    h.setParameter ("pbutton0", 1.0f);
    EXPECT_EQ (frameOf (h, cabSwitch), 1);
    h.setParameter ("pbutton0", 0.0f);
    EXPECT_EQ (frameOf (h, cabSwitch), 0);

    h.mouseDown (at);   // toggles on mouse-down
    EXPECT_EQ (h.parameterValue ("pbutton0"), 1.0f);
    EXPECT_EQ (frameOf (h, cabSwitch), 1);
    h.mouseUp (at);
    EXPECT_EQ (frameOf (h, cabSwitch), 1);

    // click is a mouseDown and a mouseUp, so this second toggle turns the switch back off.
    h.click (at);
    EXPECT_EQ (h.parameterValue ("pbutton0"), 0.0f);
    EXPECT_EQ (frameOf (h, cabSwitch), 0);
}

TEST (ControlFrames, MetersIgnoreClicksAndTheInfoButtonLightsOnMouseDown)
{
    EditorHarness h;
    auto& m = h.mainPanel();

    // The VU hotspots are buttons whose toggle state must stay off after a click.
    h.click (centreOf (m.inputPanel->vuHotspot));
    h.click (centreOf (m.outputPanel->vuHotspot));
    EXPECT_FALSE (m.inputPanel->vuHotspot.getToggleState());
    EXPECT_FALSE (m.outputPanel->vuHotspot.getToggleState());

    EXPECT_EQ (frameOf (h, infoTop), 0);
    // A mouse-down only: the button lights before release, while the overlay itself opens later.
    h.mouseDown (centreOf (*m.pedalSelectPanel->infoButton));
    EXPECT_EQ (frameOf (h, infoTop), 1);
}
