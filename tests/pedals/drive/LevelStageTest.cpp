/*
 * Checks the level taper's two ends and its midpoint, and how applyLevel ramps from the last
 * committed level to a new one across a block and then holds it as a plain gain.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pedals/drive/LevelStage.h"

TEST (LevelTaper, EndsAndMiddle)
{
    EXPECT_EQ (levelTaper (0.0f), 0.0f);
    EXPECT_EQ (levelTaper (1.0f), 1.0f);
    // Exact equality pins the taper's midpoint to this float's value, so any change to the curve
    // shows up here.
    EXPECT_EQ ((double) levelTaper (0.5f), 0.21975000202655792);
    EXPECT_EQ (levelGain (1.0f), 0.65f * levelTaper (1.0f));
}

TEST (LevelStage, RampFromZeroToFullOverOneBlockThenExactGain)
{
    constexpr int n = 512;
    std::vector<float> x (n, 1.0f), ramp (n);
    float applied = 0.0f;
    // Starting from applied 0 and a target of 1, each sample is scaled by 0.65 × i / 512, so x[0]
    // is 0, every sample rises, and x[511] is 0.65 × 511 / 512.
    applyLevel (x.data(), n, 1.0f, applied, ramp.data());
    EXPECT_EQ (applied, 1.0f);
    EXPECT_EQ (x[0], 0.0f);
    for (int i = 1; i < n; ++i)
        ASSERT_GT (x[(std::size_t) i], x[(std::size_t) (i - 1)]);
    EXPECT_NEAR (x[n - 1], 0.65 * 511.0 / 512.0, 1e-6);

    // With applied already at 1, a second block at the same level gets the flat gain of 0.65 with
    // no ramp.
    std::vector<float> next (n, 1.0f);
    applyLevel (next.data(), n, 1.0f, applied, ramp.data());
    for (float v : next)
        ASSERT_EQ (v, 0.65f);
}

TEST (LevelStage, MissingRampBufferOrEmptyBlockStillCommitsTheLevel)
{
    std::vector<float> x (8, 1.0f);
    float applied = 0.25f;
    // With no ramp buffer the test expects the samples left as they are, while applied still moves
    // to the new level.
    applyLevel (x.data(), 8, 0.75f, applied, nullptr);
    EXPECT_EQ (applied, 0.75f);
    EXPECT_EQ (x, std::vector<float> (8, 1.0f));

    float ramp[1];
    applyLevel (x.data(), 0, 0.5f, applied, ramp);
    EXPECT_EQ (applied, 0.5f);
}
