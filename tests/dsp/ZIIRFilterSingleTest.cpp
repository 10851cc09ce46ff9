// The single-precision filter and its factory.

#include "FilterDesigns.h"

#include "dsp/ZIIRFilter_vDSP.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DspTest;

namespace
{
// The threshold 1e-18f widened to double; the first test below checks that equality.
const double flushBelow = 1.000000045813705e-18;

std::vector<float> run (ZIIRFilter& f, std::vector<float> data)
{
    f.applyIIRFilter (data.data(), (int) data.size());
    return data;
}
} // namespace

TEST (ZIIRFilterSingle, FactoryBuildsTheRequestedModeAndReplacesTheOldFilter)
{
    struct Case
    {
        int size;
        bool cascade;
        int order, sections, coeffs, xValues;
    };
    // A direct form of order N has 2(N + 1) coefficients and N input values. A cascade of S
    // sections reports order 2S, 5S coefficients, 2S + 2 input values and no output line: for
    // example, two sections give order 4, 10 coefficients and 6 input values.
    const Case cases[] = { { 1, false, 1, 0, 4, 1 },  { 3, false, 3, 0, 8, 3 },  { 5, false, 5, 0, 12, 5 },
                           { 1, true, 2, 1, 5, 4 },   { 2, true, 4, 2, 10, 6 },  { 4, true, 8, 4, 20, 10 } };
    // One pointer is reused across all the cases, so each call must replace the previous filter.
    std::unique_ptr<ZIIRFilter> out;
    for (const auto& c : cases)
    {
        ZIIRFilter::createFilter (out, c.size, c.cascade);
        auto* f = dynamic_cast<ZIIRFilter_vDSP*> (out.get());
        ASSERT_NE (f, nullptr);
        const auto& s = f->getState();
        EXPECT_EQ (s.order, c.order);
        EXPECT_EQ (s.isBiquad, c.cascade);
        EXPECT_EQ (s.nbSections, c.sections);
        EXPECT_EQ (s.yDlyLine == nullptr, c.cascade);
        EXPECT_EQ (s.biquadSetup != nullptr, c.cascade);
        for (int i = 0; i < c.coeffs; ++i)
            EXPECT_EQ (s.coeffs[(size_t) i], 0.0);
        for (int i = 0; i < c.xValues; ++i)
            EXPECT_EQ (s.xDlyLine[(size_t) i], 0.0f);
    }
}

TEST (ZIIRFilterSingle, DesignNormalisesByA0)
{
    std::unique_ptr<ZIIRFilter> direct, cascade;
    ZIIRFilter::createFilter (direct, 2, false);
    ZIIRFilter::createFilter (cascade, 2, true);
    const double d[] = { 2, 4, 6, 4, -2, 1 };
    // Two sections of six values, b0 b1 b2 a0 a1 a2, with a0 set to 0.5 and 2.
    const double c[] = { 1, 2, 3, 0.5, 1, 2, 8, 4, 2, 2, 1, 0.5 };
    direct->setCoeffIIRFilter (d);
    cascade->setCoeffIIRFilter (c);
    const auto& ds = dynamic_cast<ZIIRFilter_vDSP&> (*direct).getState();
    const auto& cs = dynamic_cast<ZIIRFilter_vDSP&> (*cascade).getState();
    const double directExpected[] = { 0.5, 1, 1.5, 1, -0.5, 0.25 };
    // Each section is divided by its own a0 and stored as five values without it: {1,2,3,1} / 0.5
    // gives 2,4,6,2,4 and {8,4,2,1,0.5} / 2 gives 4,2,1,0.5,0.25.
    const double cascadeExpected[] = { 2, 4, 6, 2, 4, 4, 2, 1, 0.5, 0.25 };
    // The direct form keeps its six slots, a0 stored as 1: dividing by 4 gives 0.5, 1, 1.5, 1,
    // -0.5, 0.25.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (ds.coeffs[(size_t) i], directExpected[i]);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (cs.coeffs[(size_t) i], cascadeExpected[i]);
}

TEST (ZIIRFilterSingle, IdentityFlushesOnlyBelowTheThreshold)
{
    std::unique_ptr<ZIIRFilter> f;
    ZIIRFilter::createFilter (f, 1, false);
    const double identity[] = { 1, 0, 1, 0 };
    f->setCoeffIIRFilter (identity);
    const float threshold = 1e-18f;
    ASSERT_EQ ((double) threshold, flushBelow);
    const float below = std::nextafter (threshold, 0.0f);
    const std::vector<float> input { 0.5f, threshold, -threshold, below, -below, 1e-30f, -3.0f, 1e-17f };
    // The test is on magnitude: ±threshold passes and everything smaller in size, down to 1e-30f,
    // becomes zero.
    const std::vector<float> expected { 0.5f, threshold, -threshold, 0.0f, 0.0f, 0.0f, -3.0f, 1e-17f };
    EXPECT_EQ (run (*f, input), expected);
}

TEST (ZIIRFilterSingle, ThresholdIsTheWidenedSinglePrecisionConstant)
{
    // No float lies between 1e-18 and the widened 1e-18f, so a gain makes
    // the outputs there: y = gain x in double precision, with x = 1.
    struct Case { double gain; float expected; };
    // The gain makes the double output land between 1e-18 and 1e-18f, where no float exists.
    const Case cases[] = {
        { 1.00000002e-18, 0.0f },                      // above 1e-18, below 1e-18f
        { -1.00000004e-18, 0.0f },
        { 1.000000045813705e-18, 1e-18f },             // exactly the threshold stays
        { 1.0000001e-18, (float) 1.0000001e-18 },
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<ZIIRFilter> f;
        ZIIRFilter::createFilter (f, 1, false);
        const double gain[] = { c.gain, 0, 1, 0 };
        f->setCoeffIIRFilter (gain);
        EXPECT_EQ (run (*f, { 1.0f }), (std::vector<float> { c.expected })) << c.gain;
    }
}

TEST (ZIIRFilterSingle, FlushedOutputIsRememberedAsZero)
{
    // An integrator, y = x + y1: whatever enters the output history stays.
    std::unique_ptr<ZIIRFilter> f;
    ZIIRFilter::createFilter (f, 1, false);
    const double integrator[] = { 1, 0, 1, -1 };
    f->setCoeffIIRFilter (integrator);
    const float below = std::nextafter (1e-18f, 0.0f);
    // The flushed zero is what the integrator remembers, so the next outputs stay zero.
    EXPECT_EQ (run (*f, { below, 0.0f, 0.0f }), (std::vector<float> { 0.0f, 0.0f, 0.0f }));
    // In single precision, redesigning a direct form clears the history before the second run.
    f->setCoeffIIRFilter (integrator);
    EXPECT_EQ (run (*f, { 1e-18f, 0.0f, 0.0f }), (std::vector<float> { 1e-18f, 1e-18f, 1e-18f }));
}

TEST (ZIIRFilterSingle, OutputHistoryStaysInDoublePrecision)
{
    // y = x + y1 summing 1 and 2^-30: a float history would lose the small steps.
    std::unique_ptr<ZIIRFilter> f;
    ZIIRFilter::createFilter (f, 1, false);
    const double integrator[] = { 1, 0, 1, -1 };
    f->setCoeffIIRFilter (integrator);
    // 2^-30 is below half a float step at 1, which is 2^-23, so a float sum would stay at 1. In
    // double, 1024 steps add 2^-20, and 1 + 2^-20 is a float.
    std::vector<float> input (1025, std::ldexp (1.0f, -30));
    input[0] = 1.0f;
    const auto out = run (*f, input);
    EXPECT_EQ (out.back(), (float) (1.0 + 1024.0 * std::ldexp (1.0, -30)));
    EXPECT_NE (out.back(), 1.0f);
}

TEST (ZIIRFilterSingle, DirectFormRestartsOnEveryDesign)
{
    const auto input = noise<float> (300, 20);
    for (const auto& design : designs())
    {
        if (design.cascade)
            continue;
        auto used = makeDesigned<float> (design);
        run (*used, noise<float> (100, 21));
        // Unlike the double filter, where the direct form's histories survive a redesign.
        used->setCoeffIIRFilter (design.coeffs.data());
        auto fresh = makeDesigned<float> (design);
        EXPECT_EQ (run (*used, input), run (*fresh, input)) << design.name;
    }
}

TEST (ZIIRFilterSingle, EighthOrderLowPassKeepsItsStopBandAt576kHz)
{
    // Twelve-times oversampled 48 kHz: flat pass band, stop band at -70 dB.
    const double rate = 576000.0;
    const auto coeffs = eighthOrderLowPass (rate);
    std::unique_ptr<ZIIRFilter> f;
    ZIIRFilter::createFilter (f, 4, true);
    f->setCoeffIIRFilter (coeffs.data());
    struct Check
    {
        double hz, lowestDb, highestDb;
    };
    // Pass band within ±0.5 dB at 1 kHz and ±1 dB at 12 kHz, about -33 dB at 15 kHz, and at most
    // -69.9 dB from 17.8 kHz up.
    const Check checks[] = { { 1000, -0.5, 0.5 },    { 12000, -1.0, 1.0 },  { 15000, -34.0, -32.0 },
                             { 17800, -200, -69.9 }, { 21900, -200, -69.9 }, { 37600, -200, -69.9 },
                             { 100000, -200, -69.9 } };
    for (const auto& c : checks)
    {
        // For example, 1 kHz gives 2π·1000 / 576000 ≈ 0.0109 radians per sample.
        const double w = 2.0 * pi * c.hz / rate;
        const Complex measured = measureSineResponse<float> ([&f] (float* d, int n) { f->applyIIRFilter (d, n); }, w,
                                                             16384, 16384, 512);
        const double expectedDb = decibels (std::abs (cascadeResponse (coeffs, w)));
        EXPECT_NEAR (decibels (std::abs (measured)), expectedDb, 0.05) << c.hz << " Hz";
        EXPECT_GE (expectedDb, c.lowestDb) << c.hz << " Hz";
        EXPECT_LE (expectedDb, c.highestDb) << c.hz << " Hz";
    }
}

TEST (ZIIRFilterSingle, InPlaceCallGoesThroughTheOutOfPlaceOverride)
{
    struct Recording : ZIIRFilter_vDSP
    {
        Recording() : ZIIRFilter_vDSP (1, false) {}
        using ZIIRFilter_vDSP::applyIIRFilter;
        void applyIIRFilter (const float* in, float* out, int n) override
        {
            // Records the count only when the call came in place, that is with the same buffer as
            // input and output.
            seen = (in == out) ? n : -1;
        }
        int seen = 0;
    } f;
    float data[7] = {};
    static_cast<ZIIRFilter&> (f).applyIIRFilter (data, 7);
    EXPECT_EQ (f.seen, 7);
}
