// The cascades around a change of rate against stuffing and decimating around
// the plain cascade, in one call and in chunks, for the factors the pedals use.

#include "DspTestSupport.h"

#include "dsp/ZIIRFilter_vDSP.h"
#include "dsp/ZVector_vDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The pedals' eighth-order low-pass at 576 kHz, normalised (b0 b1 b2 a1 a2 per
// section), with the factor gain on the first section: high-Q sections close
// to the unit circle, the hard case for a block form.
std::vector<double> lowPassSections (double rate, double gain)
{
    // Each section is the analog (1 + n·s²) / (1 + d0·s + d1·s²) with n, d0 and d1 from these
    // tables. The bilinear transform s = (2/T)(1 - z⁻¹)/(1 + z⁻¹) turns it into the sums below,
    // which are then divided by a0.
    const double numerators[4] = { 8.687677e-11, 6.805631e-11, 3.457541e-11, 4.698484e-12 };
    const double denominators[4][2] = {
        { 1.384422e-6, 1.55478e-10 }, { 5.405506e-6, 1.787184e-10 }, { 1.493861e-5, 2.52558e-10 }, { 3.710745e-5, 4.323124e-10 }
    };
    const double T = 1.0 / rate;
    std::vector<double> c;
    for (int s = 0; s < 4; ++s)
    {
        // The numerator is symmetric, so b2 equals b0, which is why g·b0/a0 appears twice in the
        // section.
        const double b0 = T * T + 4 * numerators[s], b1 = 2 * T * T - 8 * numerators[s];
        const double a0 = T * T + 2 * denominators[s][0] * T + 4 * denominators[s][1];
        const double a1 = 2 * T * T - 8 * denominators[s][1];
        const double a2 = T * T - 2 * denominators[s][0] * T + 4 * denominators[s][1];
        // Only the first section carries the gain: upsampling passes the factor, and downsampling
        // passes 1.
        const double g = s == 0 ? gain : 1.0;
        c.insert (c.end(), { g * b0 / a0, g * b1 / a0, g * b0 / a0, a1 / a0, a2 / a0 });
    }
    return c;
}

// Lets std::unique_ptr release a float setup through biquadDestroySetup.
struct SetupDeleter
{
    void operator() (ZVector::BiquadSetup* s) const { ZVector::biquadDestroySetup (s); }
};
using SetupPtr = std::unique_ptr<ZVector::BiquadSetup, SetupDeleter>;

double peak (const std::vector<float>& v)
{
    double p = 0;
    for (float x : v)
        raiseWorst (p, (double) std::fabs (x));
    return p;
}

// b must be at least as long as a.
double worstDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    double w = 0;
    for (size_t i = 0; i < a.size(); ++i)
        raiseWorst (w, (double) std::fabs (a[i] - b[i]));
    return w;
}
} // namespace

TEST (Resampling, UpsamplingMatchesStuffingAroundTheCascade)
{
    for (int factor : { 2, 3, 6, 12 })
    {
        // The rate is 48 kHz times the factor, so a factor of 12 designs at 576 kHz.
        const auto c = lowPassSections (48000.0 * factor, factor);
        SetupPtr fast (ZVector::biquadCreateSetup (c.data(), 4)), plain (ZVector::biquadCreateSetup (c.data(), 4));
        const auto x = DspTest::noise<float> (1500, (unsigned) factor);
        std::vector<float> fastDelay (10, 0.0f), plainDelay (10, 0.0f);
        // expected holds x with factor - 1 zeros after each sample. For a factor of 3, [p, q]
        // becomes [p, 0, 0, q, 0, 0], which the plain cascade then filters in place.
        std::vector<float> expected (x.size() * (size_t) factor, 0.0f), got (expected.size(), 0.0f);
        for (size_t i = 0; i < x.size(); ++i)
            expected[i * (size_t) factor] = x[i];
        ZVector::biquad (plain.get(), plainDelay.data(), expected.data(), expected.data(), (int) expected.size());
        // In chunks of several sizes: the delay array carries the state.
        const int chunks[] = { 512, 1, 7, 300, 680 };
        int start = 0;
        for (int chunk : chunks)
        {
            // Output for a chunk starts at start·factor. At a factor of 3, the chunk after the
            // first 512 samples writes from index 1536.
            ZVector::biquadUpsample (fast.get(), fastDelay.data(), x.data() + start, chunk, factor,
                                     got.data() + (size_t) start * (size_t) factor);
            start += chunk;
        }
        ASSERT_EQ (start, (int) x.size());
        EXPECT_LE (worstDifference (got, expected), 4e-7 * peak (expected)) << "factor " << factor;
        // The delay state left after the chunked run must match the state the plain cascade
        // leaves. The tolerance is 1e-5 scaled by 1 + |value|.
        for (size_t m = 0; m < 10; ++m)
            EXPECT_NEAR (fastDelay[m], plainDelay[m], 1e-5 * (1.0 + std::fabs (plainDelay[m]))) << m;
    }
}

TEST (Resampling, DownsamplingMatchesTheCascadeThenDecimation)
{
    for (int factor : { 2, 3, 6, 12 })
    {
        const auto c = lowPassSections (48000.0 * factor, 1.0);
        SetupPtr fast (ZVector::biquadCreateSetup (c.data(), 4)), plain (ZVector::biquadCreateSetup (c.data(), 4));
        // 1500·factor input samples give 1500 outputs.
        const auto in = DspTest::noise<float> (1500 * factor, (unsigned) (10 + factor));
        std::vector<float> fastDelay (10, 0.0f), plainDelay (10, 0.0f);
        auto filtered = in;
        ZVector::biquad (plain.get(), plainDelay.data(), filtered.data(), filtered.data(), (int) filtered.size());
        std::vector<float> expected (1500), got (1500);
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] = filtered[i * (size_t) factor];
        // Each downsampling chunk reads factor·chunk samples from a copy of the input, starting at
        // start·factor.
        auto scratch = in;
        const int chunks[] = { 512, 1, 7, 300, 680 };
        int start = 0;
        for (int chunk : chunks)
        {
            ZVector::biquadDownsample (fast.get(), fastDelay.data(), scratch.data() + (size_t) start * (size_t) factor,
                                       chunk, factor, got.data() + start);
            start += chunk;
        }
        EXPECT_LE (worstDifference (got, expected), 4e-7 * peak (expected)) << "factor " << factor;
        for (size_t m = 0; m < 10; ++m)
            EXPECT_NEAR (fastDelay[m], plainDelay[m], 1e-5 * (1.0 + std::fabs (plainDelay[m]))) << m;
    }
}

TEST (Resampling, NewCoefficientsAreTakenUpAndGuardsHold)
{
    // The second design differs in both rate and gain, so a change that went unnoticed would show
    // in the output.
    const auto first = lowPassSections (576000.0, 12.0), second = lowPassSections (288000.0, 6.0);
    SetupPtr fast (ZVector::biquadCreateSetup (first.data(), 4)), plain (ZVector::biquadCreateSetup (first.data(), 4));
    const auto x = DspTest::noise<float> (200, 3);
    std::vector<float> fastDelay (10, 0.0f), plainDelay (10, 0.0f);
    std::vector<float> got (200 * 12), expected (200 * 12, 0.0f);
    // 100 input samples at a factor of 12 fill got[0..1200). The coefficients then change, and the
    // next 100 samples fill got[1200..2400).
    ZVector::biquadUpsample (fast.get(), fastDelay.data(), x.data(), 100, 12, got.data());
    ZVector::biquadSetCoefficients (fast.get(), second.data());
    ZVector::biquadUpsample (fast.get(), fastDelay.data(), x.data() + 100, 100, 12, got.data() + 1200);
    for (size_t i = 0; i < x.size(); ++i)
        expected[i * 12] = x[i];
    ZVector::biquad (plain.get(), plainDelay.data(), expected.data(), expected.data(), 1200);
    ZVector::biquadSetCoefficients (plain.get(), second.data());
    // The plain cascade switches designs at the same point, sample 1200 of the stuffed signal.
    ZVector::biquad (plain.get(), plainDelay.data(), expected.data() + 1200, expected.data() + 1200, 1200);
    EXPECT_LE (worstDifference (got, expected), 4e-7 * peak (expected));

    const auto before = fastDelay;
    std::vector<float> out (24, 9.0f);
    // Upsampling is tried with a null setup, a zero count and a zero factor. Downsampling is tried
    // with a zero count and a null delay. None of these may change the delay state or out.
    ZVector::biquadUpsample (nullptr, fastDelay.data(), x.data(), 2, 12, out.data());
    ZVector::biquadUpsample (fast.get(), fastDelay.data(), x.data(), 0, 12, out.data());
    ZVector::biquadUpsample (fast.get(), fastDelay.data(), x.data(), 2, 0, out.data());
    auto scratch = out;
    ZVector::biquadDownsample (fast.get(), fastDelay.data(), scratch.data(), 0, 12, out.data());
    ZVector::biquadDownsample (fast.get(), nullptr, scratch.data(), 2, 12, out.data());
    EXPECT_EQ (fastDelay, before);
    EXPECT_EQ (out, std::vector<float> (24, 9.0f));
}

TEST (Resampling, FilterLevelRunsMatchStuffingAndPicking)
{
    // A direct form gives exactly the stuffed or picked result; a cascade to rounding.
    const double firstOrder[] = { 0.2, 0.2, 1.0, -0.6 };
    for (bool cascade : { false, true })
    {
        std::unique_ptr<ZIIRFilter> a, b;
        // Both filters are built the same way, so b can serve as the plain reference for a.
        ZIIRFilter::createFilter (a, cascade ? 4 : 1, cascade);
        ZIIRFilter::createFilter (b, cascade ? 4 : 1, cascade);
        std::vector<double> design;
        if (cascade)
        {
            const auto c = lowPassSections (576000.0, 12.0);
            for (int s = 0; s < 4; ++s)
                design.insert (design.end(), { c[5 * s], c[5 * s + 1], c[5 * s + 2], 1.0, c[5 * s + 3], c[5 * s + 4] });
        }
        else
        {
            design.assign (firstOrder, firstOrder + 4);
        }
        a->setCoeffIIRFilter (design.data());
        b->setCoeffIIRFilter (design.data());
        // A reference dynamic_cast throws if a is not a ZIIRFilter_vDSP, which fails the test.
        // Only that type offers the upsampling and downsampling calls used here.
        auto& fast = dynamic_cast<ZIIRFilter_vDSP&> (*a);
        const auto x = DspTest::noise<float> (64, 5);
        // 64 inputs at a factor of 12 give 768 outputs.
        std::vector<float> got (64 * 12), expected (64 * 12, 0.0f);
        fast.applyIIRFilterUpsampling (x.data(), 64, 12, got.data());
        for (size_t i = 0; i < x.size(); ++i)
            expected[i * 12] = x[i];
        b->applyIIRFilter (expected.data(), (int) expected.size());
        if (cascade)
            EXPECT_LE (worstDifference (got, expected), 4e-7 * peak (expected));
        else
            EXPECT_EQ (got, expected);

        std::vector<float> picked (64), pickedExpected (64);
        auto scratch = got;
        // Neither filter is reset, so each one continues from the state its upsampling run left.
        // The reference filters got rather than expected, so both paths see the same input.
        fast.applyIIRFilterDownsampling (scratch.data(), 64, 12, picked.data());
        auto filtered = got;
        b->applyIIRFilter (filtered.data(), (int) filtered.size());
        for (size_t i = 0; i < 64; ++i)
            pickedExpected[i] = filtered[i * 12];
        if (cascade)
            EXPECT_LE (worstDifference (picked, pickedExpected), 4e-7 * peak (pickedExpected));
        else
            EXPECT_EQ (picked, pickedExpected);
    }
}
