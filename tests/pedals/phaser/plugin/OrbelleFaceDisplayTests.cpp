// The speed LED strip and the lens: which frame the window shows for the
// effective speed, the Speed slider and the bypass.
#include "OrbelleEditorRig.h"

#include <gtest/gtest.h>

#include <limits>

using namespace OrbelleScreen;

TEST (FaceDisplay, SpeedLedFollowsTheEffectiveSpeedAndGoesDarkWhenBypassed)
{
    // Bypassed rows expect the dark frame 0 whatever the speed. Engaged rows expect frame 1 at
    // speed 0 up to 87 at speed 1; for example, 0.5 gives 44.
    const struct { double speed; bool bypassed; int frame; } rows[] = {
        { 0.0, false, 1 }, { 0.5, false, 44 }, { 1.0, false, 87 }, { 0.25, false, 22 },
        { 0.0, true, 0 }, { 0.5, true, 0 }, { 1.0, true, 0 },
    };

    OrbelleEditorRig rig;
    for (const auto& row : rows)
    {
        rig.setParameter ("pbypass", row.bypassed ? 1.0f : 0.0f);
        rig.showSpeed (row.speed);
        EXPECT_EQ (frameShown (rig.snapshot(), speedLed), row.frame) << row.speed << (row.bypassed ? " bypassed" : "");
    }
}

TEST (FaceDisplay, LensShowsTheLitPresetElseTheThirdOfTheEffectiveSpeed)
{
    // Speed slider values close to 1/6, 1/2 or 5/6 light preset frames 1 to 3. 0.168 is too far
    // from 1/6, so frames 4 to 6 follow the effective speed in thirds, switching between 0.3333
    // and 0.3334 and between 0.6666 and 0.6667.
    const struct { float speedSlider; double effectiveSpeed; bool bypassed; int frame; } rows[] = {
        { 0.1667f, 0.0, false, 1 }, { 0.1667f, 1.0, false, 1 },
        { 0.5f, 0.0, false, 2 }, { 0.8333f, 0.0, false, 3 },
        { 0.168f, 0.0, false, 4 }, { 0.168f, 0.3333, false, 4 }, { 0.168f, 0.3334, false, 5 },
        { 0.168f, 0.6666, false, 5 }, { 0.168f, 0.6667, false, 6 }, { 0.168f, 1.0, false, 6 },
        { 0.5f, 0.5, true, 0 }, { 0.168f, 1.0, true, 0 },
    };

    OrbelleEditorRig rig;
    for (const auto& row : rows)
    {
        rig.setParameter ("pbypass", row.bypassed ? 1.0f : 0.0f);
        rig.setParameter ("pslider0", row.speedSlider);
        rig.showSpeed (row.effectiveSpeed);
        EXPECT_EQ (frameShown (rig.snapshot(), lens), row.frame)
            << "Speed " << row.speedSlider << ", effective " << row.effectiveSpeed << (row.bypassed ? ", bypassed" : "");
    }
}

TEST (FaceDisplay, OpensWithTheSlowestLedFrameAndKeepsTheSpeedOnAnEmptyUpdate)
{
    OrbelleEditorRig rig;
    EXPECT_EQ (frameShown (rig.snapshot(), speedLed), 1);

    rig.showSpeed (1.0);
    double ignored = 0.0;
    // Neither a zero count nor a null pointer with a negative count may change the speed already
    // shown, so the LED must stay on 87.
    rig.panel().setData (&ignored, 0);
    rig.panel().setData (nullptr, -1);
    EXPECT_EQ (frameShown (rig.snapshot(), speedLed), 87);
}

TEST (FaceDisplay, SpeedOutsideItsRangeShowsTheNearestEndFrame)
{
    const struct { double speed; int led; int lens; } rows[] = {
        { -0.5, 1, 4 }, { 2.0, 87, 6 }, { std::numeric_limits<double>::quiet_NaN(), 1, 4 },
    };

    OrbelleEditorRig rig;
    // A slider at 0 is near no preset, so the lens follows the effective speed: -0.5 and NaN give
    // the lowest third's frame 4, and 2.0 gives the top third's frame 6.
    rig.setParameter ("pslider0", 0.0f);
    for (const auto& row : rows)
    {
        rig.showSpeed (row.speed);
        const auto shown = rig.snapshot();
        EXPECT_EQ (frameShown (shown, speedLed), row.led) << row.speed;
        EXPECT_EQ (frameShown (shown, lens), row.lens) << row.speed;
    }
}

// Through the real path: audio runs the oscillator, the editor's timer
// reads its rate and the face shows it.
TEST (FaceDisplay, EditorTimerShowsTheOscillatorsRunningSpeed)
{
    OrbelleEditorRig rig;
    rig.processor.setRateAndBufferSizeDetails (48000.0, 512);
    rig.processor.prepareToPlay (48000.0, 512);

    const struct { float speed; int ledFrame; } rows[] = { { 1.0f, 87 }, { 0.0f, 1 } };

    for (const auto& row : rows)
    {
        rig.setParameter ("pslider0", row.speed);
        rig.setParameter ("pslider3", 0.0f);   // no glide
        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        // Four blocks of 512 with no glide let the oscillator settle on the new speed before the
        // editor's timer samples it.
        for (int i = 0; i < 4; ++i)
        {
            block.clear();
            rig.processor.processBlock (block, midi);
        }

        // Pumps the message loop in 20 ms slices for up to 3 s so the editor's timer can fire; the
        // loop stops as soon as the LED matches.
        const auto end = juce::Time::getMillisecondCounter() + 3000;
        while (frameShown (rig.snapshot(), speedLed) != row.ledFrame && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        EXPECT_EQ (frameShown (rig.snapshot(), speedLed), row.ledFrame) << "Speed " << row.speed;
    }
}
