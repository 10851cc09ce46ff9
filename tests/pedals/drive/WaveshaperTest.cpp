/*
 * Checks applyWaveshaper for both Skarnel stages against a double-precision model of the
 * exponential shaper, then pins resting and saturation levels of stage 1, the bias and inversion
 * of stage 2, and finite output for huge inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pedals/drive/SkarnelProcessor.h"
#include "pedals/drive/Waveshaper.h"

namespace
{
double reference (const WaveshaperStage& s, double x)
{
    // Model: add the offset, clamp g1·x and g2·x to ±70 so exp stays finite, then (a·e1 + b)/(e2 +
    // d) + c.
    x += s.offset;
    const double e1 = std::exp (std::fmin (std::fmax ((double) s.g1 * x, -70.0), 70.0));
    const double e2 = std::exp (std::fmin (std::fmax ((double) s.g2 * x, -70.0), 70.0));
    return (s.a * e1 + s.b) / (e2 + s.d) + s.c;
}

// Shapes x in place, using num and den as scratch of the same length, and returns the shaped x.
std::vector<float> shape (const WaveshaperStage& stage, std::vector<float> x)
{
    std::vector<float> num (x.size()), den (x.size());
    applyWaveshaper (stage, x.data(), num.data(), den.data(), (int) x.size());
    return x;
}
} // namespace

TEST (Waveshaper, FollowsTheExponentialModelForBothDriveStages)
{
    // From −8 to 8 in steps of 0.0625, exact in float: 257 points.
    std::vector<float> x;
    for (float v = -8.0f; v <= 8.0f; v += 0.0625f)
        x.push_back (v);
    for (const auto* stage : { &SkarnelProcessor::stage1, &SkarnelProcessor::stage2 })
    {
        const auto y = shape (*stage, x);
        // The tolerance is 2e-6 near zero output and grows in proportion to larger outputs.
        for (std::size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR (y[i], reference (*stage, x[i]), 2e-6 * (1.0 + std::abs (reference (*stage, x[i])))) << x[i];
    }
}

TEST (Waveshaper, RestingLevelsAndSaturationOfStage1)
{
    const auto& s1 = SkarnelProcessor::stage1;
    // Samples at rest, far negative, mid range and deep saturation.
    const auto y = shape (s1, { 0.0f, -200.0f, 2.4f, 10.0f });
    EXPECT_NEAR (y[0], 1.2897, 5e-4);
    EXPECT_NEAR (y[1], s1.c, 1e-5);  // large negative inputs go to c
    EXPECT_NEAR (y[2], 0.263, 5e-4);
    EXPECT_NEAR (y[3], 0.19, 5e-3);
    // stage 2 carries its own bias: at silence it sees x = 0.039
    EXPECT_NEAR (shape (SkarnelProcessor::stage2, { 0.0f })[0], reference (SkarnelProcessor::stage2, 0.0), 1e-6);
    // The output falls as the input rises near zero, so stage 2 inverts.
    EXPECT_GT (shape (SkarnelProcessor::stage2, { 0.0f })[0], shape (SkarnelProcessor::stage2, { 0.01f })[0]) << "inverts";
}

TEST (Waveshaper, ClippedExponentsStayFiniteForHugeInputs)
{
    // 3e38 is near the float maximum; only the clamped exponents keep these finite.
    for (const auto* stage : { &SkarnelProcessor::stage1, &SkarnelProcessor::stage2 })
        for (float y : shape (*stage, { 1e6f, -1e6f, 3e38f, -3e38f }))
            EXPECT_TRUE (std::isfinite (y)) << y;
}
