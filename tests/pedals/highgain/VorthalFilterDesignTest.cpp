/*
 * Pins the Vorthal filter designs at 44.1 kHz, 48 kHz and 12 × 44.1 kHz against expected
 * coefficients and frequency responses. Coefficient arrays hold the numerator terms followed by
 * the denominator terms, so the middle entry is a0, which normalised divides by. Besides exact
 * values, the tests check each filter's polarity, DC gain, pass band and roll-off, and that the
 * gain design follows its clamped knob.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pedals/drive/DriveTestSupport.h"
#include "pedals/drive/SkarnelProcessorFilters.h"
#include "pedals/highgain/VorthalProcessorFilters.h"

using namespace drivetest;

namespace
{
constexpr double rate441 = 44100.0;
constexpr double oversampled441 = 12 * 44100.0;  // T = 1/529200

// Every value within rel of the expected one (relative to the largest
// magnitude of the expected set, so exact zeros are checked too).
template <std::size_t Size>
void expectCoefficients (const std::array<double, Size>& actual, const std::array<double, Size>& expected, double rel)
{
    // The tolerance scales with the largest expected magnitude: with rel 1e-6 and a largest term
    // of 2.08, every coefficient, zeros included, may be off by 2.08e-6.
    double scale = 0;
    for (double e : expected)
        scale = std::max (scale, std::abs (e));
    for (std::size_t k = 0; k < Size; ++k)
        EXPECT_NEAR (actual[k], expected[k], rel * scale) << "coefficient " << k;
}

template <std::size_t Size>
std::array<double, Size> normalised (std::array<double, Size> c)
{
    // Six terms give index 3 and ten give index 5: the denominator's a0.
    const double a0 = c[Size / 2];
    for (double& v : c)
        v /= a0;
    return c;
}
} // namespace

TEST (VorthalFilters, PreFilterCoefficientsAt44k1AreTheFittedOnes)
{
    // b1 and b2 are not the transform of 1200 − 15.228·s (that would give
    // +2·1200·T² and 1200·T² + 2·15.228·T): the fitted values stand.
    expectCoefficients (VorthalFilters::preFilter (rate441),
                        { -6.89995218e-4, -1.23405371e-6, 6.89995218e-4, 4.88434163e-3, -8.15757254e-3, 3.33123143e-3 },
                        1e-8);
}

TEST (VorthalFilters, PreFilterIsAnInvertingBandPass)
{
    const auto c = VorthalFilters::preFilter (rate441);
    // DC gain −1/47 ≈ −0.0213: the filter inverts.
    EXPECT_NEAR ((double) std::real (response (c, 0.0, rate441)), -1.0 / 47.0, 1e-12);
    const auto middle = response (c, 800.0, rate441);
    EXPECT_NEAR ((double) std::abs (middle), 0.889, 0.001);
    // The real part is at least 50 times the imaginary, so the phase lies within about 1.1° of
    // 180°.
    EXPECT_LT (std::real (middle), -50.0L * std::abs (std::imag (middle)));
    // the poles bound the band: about 3 dB down near each of them
    EXPECT_NEAR (dB (response (c, 295.0, rate441)), dB (middle) - 2.1, 0.3);
    EXPECT_LT (dB (response (c, 20000.0, rate441)), dB (middle) - 20.0);
}

TEST (VorthalFilters, GainResistanceFollowsTheTaperedClampedKnob)
{
    struct Case { float gain; double resistance; };
    // 0.5 gives 12487.5, so the taper maps 0.5 to (12487.5 − 1500)/50000 = 0.21975; knobs outside
    // 0 to 1 clamp to the ends.
    const Case cases[] = { { 0.0f, 1500.0 }, { 1.0f, 51500.0 }, { -0.5f, 1500.0 }, { 1.5f, 51500.0 },
                           { 0.5f, 12487.500101327896 } };
    for (const auto& c : cases)
        EXPECT_NEAR (VorthalFilters::gainResistance (c.gain), c.resistance, 1e-9) << c.gain;
    // Clamped knobs give identical coefficients.
    EXPECT_EQ (VorthalFilters::gainFilter (rate441, -0.5f), VorthalFilters::gainFilter (rate441, 0.0f));
    EXPECT_EQ (VorthalFilters::gainFilter (rate441, 1.5f), VorthalFilters::gainFilter (rate441, 1.0f));
}

TEST (VorthalFilters, GainFilterCoefficientsAtHalfGain)
{
    expectCoefficients (VorthalFilters::gainFilter (rate441, 0.5f),
                        { 6.427822304e-6, 1.284187155e-5, 6.414049243e-6, 9.248328280e-7, 1.233572658e-6,
                          3.097019387e-7 },
                        1e-9);
}

TEST (VorthalFilters, GainFilterKeepsItsPolarityForEveryGain)
{
    for (float g = -0.5f; g <= 1.5f; g += 0.0625f)
    {
        const auto c = VorthalFilters::gainFilter (48000.0, g);
        const double atDc = (double) std::real (response (c, 0.0, 48000.0));
        // DC gain equals resistance/1200: 1500/1200 = 1.25 at 0 and 51500/1200 ≈ 42.9167 at 1,
        // positive for all 33 knob values tried.
        EXPECT_NEAR (atDc, VorthalFilters::gainResistance (g) / 1200.0, 1e-9 * atDc) << g;
        EXPECT_GT (std::real (response (c, 1000.0, 48000.0)), 0.0L) << g;
    }
    EXPECT_NEAR ((double) std::real (response (VorthalFilters::gainFilter (48000.0, 0.0f), 0.0, 48000.0)), 1.25, 1e-12);
    EXPECT_NEAR ((double) std::real (response (VorthalFilters::gainFilter (48000.0, 1.0f), 0.0, 48000.0)), 42.9167, 1e-4);
}

TEST (VorthalFilters, InterStageFiltersAtFactor12NormalisedAndInverting)
{
    const auto bandPass = VorthalFilters::interStageBandPass (oversampled441);
    // b1 of the band-pass is exactly zero, and the response at DC vanishes.
    expectCoefficients (normalised (bandPass), { -0.0292275, 0.0, 0.0292275, 1.0, -1.977319, 0.977332 }, 1e-6);
    EXPECT_EQ (bandPass[1], 0.0);
    EXPECT_LT (std::abs (response (bandPass, 0.0, oversampled441)), 1e-15L);
    const auto middle = response (bandPass, 300.0, oversampled441);
    EXPECT_NEAR ((double) std::abs (middle), 2.58, 0.005);
    // Inverting, with a gain of 2.58 near 300 Hz.
    EXPECT_LT (std::real (middle), 0.0L);

    const auto lowPass = VorthalFilters::interStageLowPass (oversampled441);
    // The inter-stage low-pass inverts too, with DC gain −1.
    EXPECT_NEAR ((double) std::real (response (lowPass, 0.0, oversampled441)), -1.0, 1e-12);
    // corner 1/(2π·2.2e-5) ≈ 7.234 kHz, barely moved by the transform
    EXPECT_NEAR (dB (response (lowPass, 7234.3, oversampled441)), -3.01, 0.02);
}

TEST (VorthalFilters, CouplingFilterAtFactor12Normalised)
{
    // Five numerator and five denominator terms: fourth order.
    expectCoefficients (normalised (VorthalFilters::couplingFilter (oversampled441)),
                        { 0.597788, -0.0955969, -1.098846, 0.0955969, 0.501058, 1.0, -2.079783, 0.290311, 1.658824,
                          -0.869352 },
                        1e-6);
}

TEST (VorthalFilters, CouplingFilterResponseFollowsItsPrototype)
{
    // the prototype's figures; at 529.2 kHz the transform moves them by less
    // than 0.05 %, and the filter keeps the polarity in its pass band
    struct Case { double frequency, magnitude; };
    const auto c = VorthalFilters::couplingFilter (oversampled441);
    // Each magnitude within 0.01 of the prototype figure.
    for (const Case k : { Case { 20.0, 23.11 }, Case { 540.0, 43.90 }, Case { 1000.0, 41.91 }, Case { 5000.0, 18.24 } })
        EXPECT_NEAR ((double) std::abs (response (c, k.frequency, oversampled441)), k.magnitude, 0.01) << k.frequency;
    EXPECT_LT (std::abs (response (c, 0.0, oversampled441)), 1e-9L);
    EXPECT_GT (std::real (response (c, 540.0, oversampled441)), 10.0L * std::abs (std::imag (response (c, 540.0, oversampled441))));

    // the peak sits near 540 Hz
    double loudest = 0, at = 0;
    // Scans 300 to 899 Hz in 1 Hz steps for the largest magnitude.
    for (double f = 300.0; f < 900.0; f += 1.0)
        if (std::abs (response (c, f, oversampled441)) > loudest)
        {
            loudest = (double) std::abs (response (c, f, oversampled441));
            at = f;
        }
    EXPECT_NEAR (at, 540.0, 5.0);
    // and falls as 1/f above a few kilohertz
    EXPECT_NEAR (dB (response (c, 20000.0, oversampled441)) - dB (response (c, 40000.0, oversampled441)), 6.0, 0.3);
}

TEST (VorthalFilters, InputHighPassCarriesTheSinglePrecisionPlateau)
{
    // 0.043340580583782935·s / (1 + 0.022090000157959366·s): first order, so
    // b0 = 2·β₁ and b1 = −2·β₁ exactly (the drive's β₁ is 0.04334058030991628)
    const double T = 1.0 / 48000.0;
    // With T = 1/48000, a0 = T + 2τ ≈ 0.044201 and a1 = T − 2τ ≈ −0.044159; b0 and b1 must match
    // exactly.
    const auto c = VorthalFilters::inputHighPass (48000.0);
    EXPECT_EQ (c[0], 2.0 * 0.043340580583782935);
    EXPECT_EQ (c[1], -2.0 * 0.043340580583782935);
    EXPECT_DOUBLE_EQ (c[2], T + 2.0 * 0.022090000157959366);
    EXPECT_DOUBLE_EQ (c[3], T - 2.0 * 0.022090000157959366);
    EXPECT_GT (std::real (response (c, 1000.0, 48000.0)), 0.0L);
    EXPECT_LT (std::abs (response (c, 0.0, 48000.0)), 1e-12L);
}
