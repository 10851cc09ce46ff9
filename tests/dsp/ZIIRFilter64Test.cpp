// The double-precision filter: what differs from the single-precision one.

#include "FilterDesigns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DspTest;

namespace
{
// Takes the samples by value, filters the copy in place and returns it, so callers can compare
// outputs directly.
std::vector<double> run (ZIIRFilter& f, std::vector<double> data)
{
    f.applyIIRFilter (data.data(), (int) data.size());
    return data;
}
} // namespace

TEST (ZIIRFilter64, NewFirstOrderFilterHasZeroState)
{
    ZIIRFilter64_vDSP f (1);
    const auto& s = f.getState();
    EXPECT_EQ (s.order, 1);
    EXPECT_FALSE (s.isBiquad);
    EXPECT_EQ (s.nbSections, 0);
    EXPECT_EQ (s.biquadSetup, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (s.coeffs[(size_t) i], 0.0);
    EXPECT_EQ (s.xDlyLine[0], 0.0);
    EXPECT_EQ (s.yDlyLine[0], 0.0);
}

TEST (ZIIRFilter64, FlushThresholdIsOneFemto)
{
    ZIIRFilter64_vDSP f (1);
    // b0 1, b1 0, a0 1, a1 -1 give y = x + y1, so any output that enters the history keeps coming
    // back.
    const double integrator[] = { 1, 0, 1, -1 };
    f.setCoeffIIRFilter (integrator);
    const double below = std::nextafter (1e-15, 0.0);
    // The largest double below 1e-15 is flushed, and the zero, not the tiny value, is what the
    // integrator carries.
    EXPECT_EQ (run (f, { below, 0.0, -below }), (std::vector<double> { 0.0, 0.0, 0.0 }));
    EXPECT_EQ (run (f, { -1e-15, 0.0 }), (std::vector<double> { -1e-15, -1e-15 }));
}

TEST (ZIIRFilter64, DesignKeepsTheHistories)
{
    // Two designs in a row leave a direct form's output continuous.
    const auto input = noise<double> (400, 30);
    for (const auto& design : designs())
    {
        auto redesigned = makeDesigned<double> (design);
        auto continuous = makeDesigned<double> (design);
        std::vector<double> a (input.begin(), input.begin() + 200), b (input.begin() + 200, input.end());
        run (*redesigned, a);
        run (*continuous, a);
        redesigned->setCoeffIIRFilter (design.coeffs.data());
        // Designing twice in a row must still leave the histories, bit for bit.
        redesigned->setCoeffIIRFilter (design.coeffs.data());
        EXPECT_EQ (run (*redesigned, b), run (*continuous, b)) << design.name;
    }
}

TEST (ZIIRFilter64, TwoArgumentDesignWithNullStateZeroesTheOutputHistory)
{
    ZIIRFilter64_vDSP f (1);
    const double glide[] = { 0.1, 0.1, 1.0, -0.8 };
    // The glide is y = 0.1·x + 0.1·x1 + 0.8·y1, so from empty histories the first output is 0.1.
    f.setCoeffIIRFilter (glide, nullptr);
    const auto first = run (f, { 1.0, 1.0 });
    EXPECT_EQ (first[0], 0.1);
    f.setCoeffIIRFilter (glide, nullptr);
    double read = -1.0;
    f.getDlyLine (&read);
    EXPECT_EQ (read, 0.0);
    // Input history kept: the next output is b1·x1 with y1 = 0.
    EXPECT_EQ (run (f, { 0.0 })[0], 0.1 * 1.0);
}

TEST (ZIIRFilter64, RateSmootherGlidesAfterAJump)
{
    // The oscillator's use: jump the output, then glide towards the input.
    ZIIRFilter64_vDSP f (1);
    const double a = 0.99;
    // b0 = b1 = 0.005 and a1 = -0.99 give a DC gain of 0.01 / 0.01 = 1, so the output settles on
    // the input.
    const double glide[] = { (1 - a) / 2, (1 - a) / 2, 1.0, -a };
    f.setCoeffIIRFilter (glide, nullptr);
    const double jump = 0.25;
    // Starting y1 at the target means the output begins on it rather than gliding up from zero.
    f.setDlyLine (&jump);
    std::vector<double> increments (2000, 0.25);
    increments = run (f, increments);
    // First sample: b1·x1 uses the kept (zero) input history.
    EXPECT_DOUBLE_EQ (increments[0], (1 - a) / 2 * 0.25 + a * 0.25);
    for (double v : increments)
        EXPECT_NEAR (v, 0.25, 0.0013);
    EXPECT_NEAR (increments.back(), 0.25, 1e-10);
}
