// The three preset switches: what a click writes to the host, in which
// order, and what the face shows afterwards.
#include "OrbelleEditorRig.h"
#include "ParameterWriteLog.h"

#include <gtest/gtest.h>

using namespace OrbelleScreen;
using Write = ParameterWriteLog::Write;

namespace
{
// Each preset speed is the middle of its third of the slider: 1/6, 1/2 and 5/6.
const float slowSpeed = 1.0f / 6.0f;
const float mediumSpeed = 1.0f / 3.0f + 1.0f / 6.0f;
const float fastSpeed = 2.0f / 3.0f + 1.0f / 6.0f;

// A preset writes Speed first, then Bias, Depth and Ramp at 0.5, in that order.
std::vector<Write> presetWrites (float speed)
{
    return { { "pslider0", speed }, { "pslider1", 0.5f }, { "pslider2", 0.5f }, { "pslider3", 0.5f } };
}

// Joins expected write lists, so a step can expect the bypass going off ahead of a preset.
std::vector<Write> operator+ (std::vector<Write> a, const std::vector<Write>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Write> bypassOn { { "pbypass", 1.0f } };
const std::vector<Write> bypassOff { { "pbypass", 0.0f } };

// Frame 0 is the unlit frame of both the lens and the speed LED.
constexpr int lensDark = 0, ledDark = 0;
} // namespace

// Rows run one after the other on the same editor, as a user clicks them.
TEST (PresetSwitches, ClickSequenceWritesPresetsAndTogglesTheLitOneOff)
{
    struct Step
    {
        const char* what;
        std::vector<std::pair<const char*, float>> hostSetsFirst;
        int preset;
        std::vector<Write> written;
        int lensFrame;
    };

    // Each step's host writes land before the click and are then drained from the log, so written
    // holds only what the click itself caused. Lens frames 1 to 3 name the lit preset.
    const Step steps[] = {
        { "MEDIUM from Speed 0.3", { { "pslider0", 0.3f }, { "pslider1", 0.2f }, { "pslider2", 0.9f }, { "pslider3", 0.1f } },
          medium, presetWrites (mediumSpeed), 2 },
        { "MEDIUM again: it is lit, so the pedal goes off", {}, medium, bypassOn, lensDark },
        { "MEDIUM a third time: nothing lit while bypassed", {}, medium, bypassOff + presetWrites (mediumSpeed), 2 },
        { "FAST while SLOW is lit", { { "pslider0", slowSpeed } }, fast, presetWrites (fastSpeed), 3 },
        { "SLOW from FAST", {}, slow, presetWrites (slowSpeed), 1 },
        { "Depth does not take part in the lit rule", { { "pslider0", 0.5f }, { "pslider2", 0.9f } },
          medium, bypassOn, lensDark },
    };

    OrbelleEditorRig rig;
    ParameterWriteLog log (rig.processor);

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        for (const auto& [id, value] : step.hostSetsFirst)
            rig.setParameter (id, value);
        log.take();

        OrbelleEditorRig::click (*rig.panel().presetSwitches[step.preset]);

        EXPECT_EQ (log.take(), step.written);
        // Every write the click makes must sit inside a gesture that was also closed.
        EXPECT_EQ (log.unfinishedGestures(), 0);
        const auto shown = rig.snapshot();
        EXPECT_EQ (frameShown (shown, lens), step.lensFrame);
        if (step.lensFrame == lensDark)
        {
            EXPECT_EQ (frameShown (shown, speedLed), ledDark);
        }
    }

    // The last step found Medium lit at Speed 0.5 despite Depth 0.9, so it bypassed and Depth kept
    // 0.9.
    EXPECT_EQ (rig.parameter ("pslider2"), 0.9f) << "the last click bypassed instead of resetting Depth";
}

TEST (PresetSwitches, ActOnReleaseShowTheHeldFrameAndNeverToggle)
{
    OrbelleEditorRig rig;
    ParameterWriteLog log (rig.processor);
    rig.setParameter ("pslider0", 0.3f);
    log.take();

    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE (k);
        auto& button = *rig.panel().presetSwitches[k];
        const auto& strip = presetSwitches[k];
        // Frame 0 is the switch at rest, and frame 1 is the held position.
        EXPECT_EQ (frameShown (rig.snapshot(), strip), 0);

        OrbelleEditorRig::press (button);
        EXPECT_TRUE (log.take().empty()) << "a preset must wait for the release";
        EXPECT_EQ (frameShown (rig.snapshot(), strip), 1);

        OrbelleEditorRig::release (button);
        // Switch k writes k/3 + 1/6 first; for example, Medium writes 0.5.
        EXPECT_EQ (log.take().front(), (Write { "pslider0", (float) k / 3.0f + 1.0f / 6.0f }));
        EXPECT_EQ (frameShown (rig.snapshot(), strip), 0);
        EXPECT_FALSE (button.getToggleState());
    }
}

TEST (PresetSwitches, LitPresetFollowsTheSpeedWithinATolerance)
{
    OrbelleEditorRig rig;
    // Effective speed 1.0 puts the unlit lens on the top third's frame 6, so any speed not counted
    // as a preset shows 6.
    rig.showSpeed (1.0);

    // The rows put the edge about 0.001 from each preset: 0.1657 still lights Slow and 0.501 still
    // lights Medium, while 0.168, 0.165 and 0.5011 light nothing.
    const struct { float speed; int lensFrame; } cases[] = {
        { 0.1667f, 1 }, { 0.1657f, 1 }, { 0.168f, 6 }, { 0.165f, 6 },
        { 0.5f, 2 }, { 0.501f, 2 }, { 0.5011f, 6 }, { 0.8333f, 3 }, { 0.0f, 6 },
    };

    for (const auto& c : cases)
    {
        rig.setParameter ("pslider0", c.speed);
        EXPECT_EQ (frameShown (rig.snapshot(), lens), c.lensFrame) << "Speed " << c.speed;
    }
}
