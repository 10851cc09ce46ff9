/*
 * Checks the cabinet simulation's filters and its processor at 48 kHz. The filter response is the
 * product of the high-pass cascade and the body cascade, compared in dB with reference figures,
 * together with its polarity and its blocking of constants. A final test runs the processor on a
 * constant input and requires the output to settle to zero.
 */
#include <gtest/gtest.h>

#include "pedals/drive/CabSimProcessor.h"
#include "pedals/drive/DriveTestSupport.h"

using namespace drivetest;

namespace
{
// The complex response of both cascades in series, with the high-pass section first.
std::complex<long double> cabinetResponse (double f, double rate)
{
    return cascadeResponse (CabSimProcessor::highPassCoefficients (rate), f, rate)
           * cascadeResponse (CabSimProcessor::bodyCoefficients (rate), f, rate);
}
} // namespace

TEST (CabSim, ResponseAt48kHz)
{
    struct Case { double frequency, expectedDb, tolerance; };
    // A tolerance of 0.051 holds figures given to 0.1 dB; the deep value at 8 kHz is only checked
    // to 0.51 dB.
    const Case cases[] = {
        { 20.0, -25.7, 0.051 }, { 50.0, -8.4, 0.051 },  { 89.0, 1.7, 0.051 },    { 100.0, 2.4, 0.051 },
        { 1000.0, 0.1, 0.051 }, { 4540.0, -2.1, 0.051 }, { 5000.0, -8.0, 0.051 }, { 8000.0, -30.0, 0.51 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (dB (cabinetResponse (c.frequency, 48000.0)), c.expectedDb, c.tolerance) << c.frequency;

    // Two frequencies where the response must fall below -70 dB and below -90 dB.
    EXPECT_LT (dB (cabinetResponse (6370.0, 48000.0)), -70.0);
    EXPECT_LT (dB (cabinetResponse (11790.0, 48000.0)), -90.0);
}

TEST (CabSim, KeepsPolarityAndBlocksConstants)
{
    const auto highPass = CabSimProcessor::highPassCoefficients (48000.0);
    const auto body = CabSimProcessor::bodyCoefficients (48000.0);
    // Checks the real part rather than the magnitude, so a sign flip fails: the high-pass must be
    // +1 at Nyquist (24 kHz at this rate) and the body must be +1 at 0 Hz.
    EXPECT_NEAR ((double) std::real (cascadeResponse (highPass, 24000.0, 48000.0)), 1.0, 1e-9);
    EXPECT_NEAR ((double) std::real (cascadeResponse (body, 0.0, 48000.0)), 1.0, 1e-12);
    EXPECT_LT (std::abs (cascadeResponse (highPass, 0.0, 48000.0)), 1e-12L);
}

TEST (CabSim, ConstantInputSettlesToZero)
{
    CabSimProcessor cab;
    cab.prepare (48000.0);
    // One second of the constant 0.25; the last 1000 samples must lie within 1e-6 of zero, since
    // the high-pass has no gain at 0 Hz.
    std::vector<float> block (48000, 0.25f);
    cab.process (block.data(), (int) block.size());
    for (int i = 47000; i < 48000; ++i)
        ASSERT_NEAR (block[(std::size_t) i], 0.0f, 1e-6f) << i;
}
