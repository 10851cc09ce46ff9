/*
 * Checks the drive pedal's filter designs by evaluating their coefficients with response and
 * cascadeResponse and comparing the results in dB. The bilinear transform is checked against
 * closed forms of first and second order and for keeping the gain at 0 Hz. The gain filter is
 * checked for its knob-to-resistance mapping, its response and its inverting polarity. The
 * equaliser is checked at several knob settings, for its polarity at its loudest point and for a
 * shared root at Nyquist. The base-rate high-pass and shelf, and the oversampled coupling,
 * inter-stage and eighth-order low-pass filters, are checked at 48 kHz and 576 kHz.
 */
#include <gtest/gtest.h>

#include "pedals/drive/BilinearTransform.h"
#include "pedals/drive/DriveTestSupport.h"
#include "pedals/drive/SkarnelProcessorFilters.h"

using namespace drivetest;

namespace
{
// The reference figures are given to 0.1 dB.
constexpr double dBTolerance = 0.051;
constexpr double baseRate = 48000.0;
// 12 × 48 kHz = 576 kHz, the rate at which the oversampled filters are designed here.
constexpr double oversampledRate = 12 * 48000.0;
} // namespace

TEST (BilinearTransform, MatchesClosedFormsOfFirstAndSecondOrder)
{
    // With T = 0.1, the first-order expectations are 6.2, -5.8, 14.5 and -13.5.
    const double T = 0.1;
    const double num1[2] = { 2.0, 3.0 }, den1[2] = { 5.0, 7.0 };
    double c1[4];
    bilinearTransform (num1, den1, 1, T, c1);
    // Multiplying β0 + β1·s by T·(1 + z⁻¹), with s = (2/T)(1 − z⁻¹)/(1 + z⁻¹), gives β0·T + 2β1
    // for z⁰ and β0·T − 2β1 for z⁻¹; β = (2, 3) gives 2T + 6 and 2T − 6.
    const double expected1[4] = { 2.0 * T + 6.0, 2.0 * T - 6.0, 5.0 * T + 14.0, 5.0 * T - 14.0 };
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ (c1[k], expected1[k]) << k;

    const double num2[3] = { 2.0, 3.0, 4.0 }, den2[3] = { 1.0, 0.5, 0.25 };
    double c2[6];
    bilinearTransform (num2, den2, 2, T, c2);
    // p0·T²(1 + z⁻¹)² + 2p1·T(1 − z⁻²) + 4p2(1 − z⁻¹)², collected by powers of z⁻¹; the p1 term
    // has no z⁻¹ part.
    auto closedForm = [T] (const double* p, double* out)
    {
        out[0] = p[0] * T * T + 2 * p[1] * T + 4 * p[2];
        out[1] = 2 * p[0] * T * T - 8 * p[2];
        out[2] = p[0] * T * T - 2 * p[1] * T + 4 * p[2];
    };
    double expected2[6];
    closedForm (num2, expected2);
    closedForm (den2, expected2 + 3);
    for (int k = 0; k < 6; ++k)
        EXPECT_DOUBLE_EQ (c2[k], expected2[k]) << k;
}

TEST (BilinearTransform, KeepsTheGainAtZeroFrequency)
{
    // H(z = 1) must equal H(s = 0) for every order
    const double num[8] = { 3.0, 1.0, 2.0, 0.5, 1.0, 0.25, 2.0, 1.0 };
    const double den[8] = { 7.0, 2.0, 1.0, 3.0, 1.0, 2.0, 0.5, 1.0 };
    // At z = 1 each (1 − z⁻¹) factor vanishes, so only the constant terms survive, both scaled by
    // the same Tᴺ·2ᴺ; their ratio stays 3/7 for every order from 1 to 7.
    for (int order = 1; order <= 7; ++order)
    {
        double c[16];
        bilinearTransform (num, den, order, 0.5, c);
        double b = 0, a = 0;
        for (int k = 0; k <= order; ++k)
        {
            b += c[k];
            a += c[order + 1 + k];
        }
        EXPECT_NEAR (b / a, 3.0 / 7.0, 1e-13) << order;
    }
}

TEST (GainFilter, ResistanceFollowsTheTaperedClampedKnob)
{
    struct Case { float gain; double resistance; };
    // The ends give 1200 and 51200, a span of 50000 above 1200; knobs of -0.5 and 1.5 give the end
    // values. The half-way factor is 0.4224·0.5 + 1.0868·0.125 − 0.5092·0.25 = 0.21975, as
    // computed in single precision.
    const Case cases[] = { { 0.0f, 1200.0 }, { 1.0f, 51200.0 }, { -0.5f, 1200.0 }, { 1.5f, 51200.0 },
                           { 0.5f, 0.21975000202655792 * 50000.0 + 1200.0 } };
    for (const auto& c : cases)
        EXPECT_NEAR (SkarnelFilters::gainResistance (c.gain), c.resistance, 1e-9) << c.gain;
}

TEST (GainFilter, ResponseAt1kHzAndInvertingPolarity)
{
    struct Case { float gain; double dBAt1k; };
    // A negative real part at 1 kHz means the stage inverts. The gain at 0 Hz is −R/58200; for
    // example, knob 0 gives −1200/58200 ≈ −0.0206.
    for (const Case c : { Case { 0.0f, -5.4 }, Case { 0.5f, 14.8 }, Case { 1.0f, 27.1 } })
    {
        const auto coeffs = SkarnelFilters::gainFilter (baseRate, c.gain);
        const auto h = response (coeffs, 1000.0, baseRate);
        EXPECT_NEAR (dB (h), c.dBAt1k, dBTolerance) << c.gain;
        EXPECT_LT (std::real (h), 0.0L) << c.gain;
        const double atDc = -SkarnelFilters::gainResistance (c.gain) / 58200.0;
        EXPECT_NEAR ((double) std::real (response (coeffs, 0.0, baseRate)), atDc, 1e-12) << c.gain;
    }
    // out-of-range knobs design as the nearest end
    EXPECT_EQ (SkarnelFilters::gainFilter (baseRate, -0.5f), SkarnelFilters::gainFilter (baseRate, 0.0f));
    EXPECT_EQ (SkarnelFilters::gainFilter (baseRate, 1.5f), SkarnelFilters::gainFilter (baseRate, 1.0f));
}

TEST (Equaliser, ResponsesOfTheKnobSettings)
{
    struct Case { float bass, middle, treble; double frequency, expectedDb; };
    const Case cases[] = {
        { 0.5f, 0.5f, 0.5f, 50.0, -6.2 },  { 0.5f, 0.5f, 0.5f, 1000.0, -10.4 }, { 0.5f, 0.5f, 0.5f, 8000.0, -5.4 },
        { 0.0f, 0.5f, 0.5f, 50.0, -17.0 }, { 0.5f, 0.0f, 0.5f, 1000.0, -15.4 }, { 0.5f, 0.5f, 1.0f, 8000.0, -0.3 },
    };
    for (const auto& c : cases)
    {
        const auto coeffs = SkarnelFilters::equaliser (baseRate, c.bass, c.middle, c.treble);
        EXPECT_NEAR (dB (response (coeffs, c.frequency, baseRate)), c.expectedDb, dBTolerance)
            << c.bass << " " << c.middle << " " << c.treble << " at " << c.frequency;
        // Every knob setting must give zero gain at 0 Hz.
        EXPECT_LT (std::abs (response (coeffs, 0.0, baseRate)), 1e-9L);
    }
}

TEST (Equaliser, KeepsPolarityWhereItPassesMost)
{
    const auto coeffs = SkarnelFilters::equaliser (baseRate, 0.5f, 0.5f, 0.5f);
    // Sweeps 10 Hz to 24 kHz in 1% steps to find the loudest frequency.
    double loudest = -1e9, at = 0;
    for (double f = 10.0; f < 24000.0; f *= 1.01)
        if (dB (response (coeffs, f, baseRate)) > loudest)
        {
            loudest = dB (response (coeffs, f, baseRate));
            at = f;
        }
    const auto h = response (coeffs, at, baseRate);
    // A real part more than 10 times the imaginary part keeps the phase within about 5.7° of zero,
    // so the peak passes with positive polarity.
    EXPECT_GT (std::real (h), 10.0L * std::abs (std::imag (h)));
}

TEST (Equaliser, BassZeroMiddleFullLeavesACommonFactorAtNyquist)
{
    // RB = 0 removes the third-order terms; the transform then gives both
    // polynomials the root z = −1.
    const auto c = SkarnelFilters::equaliser (baseRate, 0.0f, 1.0f, 0.5f);
    double numeratorAtMinus1 = 0, denominatorAtMinus1 = 0, scale = 0;
    // Evaluating at z = −1 turns z⁻ᵏ into (−1)ᵏ. The first four values are the numerator and the
    // next four the denominator, and the sum of magnitudes makes the tolerance relative to the
    // coefficients' size.
    for (int k = 0; k < 4; ++k)
    {
        const double sign = (k % 2) ? -1.0 : 1.0;
        numeratorAtMinus1 += sign * c[(std::size_t) k];
        denominatorAtMinus1 += sign * c[(std::size_t) (4 + k)];
        scale += std::abs (c[(std::size_t) k]) + std::abs (c[(std::size_t) (4 + k)]);
    }
    EXPECT_LT (std::abs (numeratorAtMinus1), 1e-14 * scale);
    EXPECT_LT (std::abs (denominatorAtMinus1), 1e-14 * scale);
}

TEST (BaseRateFilters, InputHighPassAndOutputShelf)
{
    const auto input = SkarnelFilters::inputHighPass (baseRate);
    // 1.962 (+5.85 dB) above the corner, within 0.05 dB of it from 100 Hz up
    const double plateau = 20.0 * std::log10 (1.962);
    EXPECT_NEAR (dB (response (input, 100.0, baseRate)), 5.8, dBTolerance);
    EXPECT_NEAR (dB (response (input, 100.0, baseRate)), plateau, 0.05);
    for (double f : { 1000.0, 10000.0, 24000.0 })
        EXPECT_NEAR (dB (response (input, f, baseRate)), plateau, 0.001) << f;
    EXPECT_GT (std::real (response (input, 1000.0, baseRate)), 0.0L);
    EXPECT_LT (std::abs (response (input, 0.0, baseRate)), 1e-9L);

    const auto shelf = SkarnelFilters::outputShelf (baseRate);
    // The gain at 0 Hz must be exactly 4.3, which is about 12.67 dB; at 10 Hz the response is
    // already close to that.
    EXPECT_NEAR (dB (response (shelf, 10.0, baseRate)), 12.7, dBTolerance);
    EXPECT_NEAR (dB (response (shelf, 20000.0, baseRate)), 0.1, dBTolerance);
    EXPECT_NEAR ((double) std::real (response (shelf, 0.0, baseRate)), 4.3, 1e-12);
}

TEST (OversampledFilters, CouplingFilterInvertsItsPassBand)
{
    // The response rises from 16.6 dB at 100 Hz to 22.8 dB at 3 kHz. A negative real part at 3 kHz
    // means inversion, and the gain is nearly zero at 0 Hz.
    const auto coupling = SkarnelFilters::couplingFilter (oversampledRate);
    struct Case { double frequency, expectedDb; };
    for (const Case c : { Case { 100.0, 16.6 }, Case { 1000.0, 20.8 }, Case { 3000.0, 22.8 }, Case { 20000.0, 15.6 } })
        EXPECT_NEAR (dB (response (coupling, c.frequency, oversampledRate)), c.expectedDb, dBTolerance) << c.frequency;
    EXPECT_LT (std::real (response (coupling, 3000.0, oversampledRate)), 0.0L);
    EXPECT_LT (std::abs (response (coupling, 0.0, oversampledRate)), 1e-6L);
}

TEST (OversampledFilters, InterStageLowPass)
{
    const auto lowPass = SkarnelFilters::interStageLowPass (oversampledRate);
    // Unity gain at 0 Hz; the -3.01 dB check at the corner allows 0.02 dB.
    EXPECT_NEAR ((double) std::real (response (lowPass, 0.0, oversampledRate)), 1.0, 1e-12);
    // corner 1/(2π·3.74e-5) ≈ 4.26 kHz, barely moved by the transform at 576 kHz
    EXPECT_NEAR (dB (response (lowPass, 4255.5, oversampledRate)), -3.01, 0.02);
}

TEST (OversampledFilters, EighthOrderLowPassPassesTo12kHzAndStopsFrom17kHz)
{
    // Factor 1 leaves the numerator unscaled: unity at 0 Hz, within 0.02 dB from 20 Hz to 12 kHz
    // in 20 Hz steps, and at or below -69.9 dB from 17 kHz up to 288 kHz in 25 Hz steps.
    const auto down = SkarnelFilters::oversamplingLowPass (oversampledRate, 1);
    EXPECT_NEAR ((double) std::real (cascadeResponse (down, 0.0, oversampledRate)), 1.0, 1e-12);
    for (double f = 20.0; f <= 12000.0; f += 20.0)
        ASSERT_NEAR (dB (cascadeResponse (down, f, oversampledRate)), 0.0, 0.02) << f;
    EXPECT_NEAR (dB (cascadeResponse (down, 15000.0, oversampledRate)), -33.0, 0.5);
    for (double f = 17000.0; f <= oversampledRate / 2; f += 25.0)
        ASSERT_LE (dB (cascadeResponse (down, f, oversampledRate)), -69.9) << f;

    // the anti-imaging twin carries the factor in its first section only
    const auto up = SkarnelFilters::oversamplingLowPass (oversampledRate, 12);
    // 24 values make four sections of six. Only b0, b1 and b2 of the first section are scaled by
    // 12, which makes up for the level lost when 11 zeros are stuffed between samples.
    for (int k = 0; k < 24; ++k)
        EXPECT_DOUBLE_EQ (up[(std::size_t) k], k < 3 ? 12.0 * down[(std::size_t) k] : down[(std::size_t) k]) << k;
    // Factor 0 leaves the design unscaled, just as factor 1 does.
    EXPECT_EQ (SkarnelFilters::oversamplingLowPass (oversampledRate, 1), SkarnelFilters::oversamplingLowPass (oversampledRate, 0));
}
