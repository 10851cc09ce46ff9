/*
 * Checks the three Vorthal waveshaper stages on their own, with no filters around them. The helper
 * shape runs one stage over a short list of inputs. Each test reads back single samples: the
 * resting level at zero input, the values at large inputs, and the ordering and finiteness across
 * a wide input range. The stages array lets one loop cover all three stages, and each message
 * prints the stage number counted from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pedals/drive/Waveshaper.h"
#include "pedals/highgain/VorthalProcessor.h"

namespace
{
// x is taken by value, so the caller's braced list is never changed. The result is x as it stands
// after applyWaveshaper has run, with num and den sized to match.
std::vector<float> shape (const WaveshaperStage& stage, std::vector<float> x)
{
    std::vector<float> num (x.size()), den (x.size());
    applyWaveshaper (stage, x.data(), num.data(), den.data(), (int) x.size());
    return x;
}

// Index 0 to 2 holds stage 1 to 3; the messages add 1 to the index.
const WaveshaperStage* const stages[] = { &VorthalProcessor::stage1, &VorthalProcessor::stage2,
                                          &VorthalProcessor::stage3 };
} // namespace

TEST (VorthalStages, RestingOutputsAtSilence)
{
    // stage 3 sees its 0.066 bias even at silence
    const float expected[] = { 1.28573f, 0.41237f, 1.19597f };
    for (int s = 0; s < 3; ++s)
        EXPECT_NEAR (shape (*stages[s], { 0.0f })[0], expected[s], 2e-5f) << "stage " << s + 1;
    EXPECT_EQ (VorthalProcessor::stage1.offset, 0.0f);
    EXPECT_EQ (VorthalProcessor::stage2.offset, 0.0f);
    EXPECT_EQ (VorthalProcessor::stage3.offset, 0.066f);
}

// Each case has its own tolerance because the sizes differ so much. Stage 2 at 50 is about -212,
// so 0.02 there is about 1e-4 of the value, while stage 1 stays below 0.25 and needs an absolute
// 5e-5.
TEST (VorthalStages, StageTwoKeepsGrowingWhereStageOneLevelsOff)
{
    struct Case { const WaveshaperStage* stage; float x, y, tolerance; };
    const Case cases[] = {
        { &VorthalProcessor::stage2, 5.0f, -3.6664f, 5e-4f },  { &VorthalProcessor::stage2, 50.0f, -212.267f, 0.02f },
        { &VorthalProcessor::stage1, 5.0f, 0.24207f, 5e-5f },  { &VorthalProcessor::stage1, 50.0f, -0.07428f, 5e-5f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (shape (*c.stage, { c.x })[0], c.y, c.tolerance) << c.x;
}

TEST (VorthalStages, EveryStageInvertsAndStaysFinite)
{
    for (int s = 0; s < 3; ++s)
    {
        // Three inputs near zero give the ordering. The ±1e6 and ±3e38 inputs, the last pair close
        // to the float maximum, test finiteness at the extremes.
        const auto y = shape (*stages[s], { -0.01f, 0.0f, 0.01f, 1e6f, -1e6f, 3e38f, -3e38f });
        // A falling output across -0.01, 0 and 0.01 is what "inverts" means here.
        EXPECT_GT (y[0], y[1]) << "stage " << s + 1;
        EXPECT_GT (y[1], y[2]) << "stage " << s + 1;
        for (float v : y)
            EXPECT_TRUE (std::isfinite (v)) << "stage " << s + 1;
        // y[4] is the output for the -1e6 input.
        EXPECT_NEAR (y[4], stages[s]->c, 1e-5f) << "large negative inputs go to c";
    }
}
