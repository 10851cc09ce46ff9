// upsample and downsample: the pedals' stuffing and decimation fused with
// their low-passes, against the steps one by one.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "dsp/ZIIRFilter.h"
#include "pedals/drive/DriveTestSupport.h"
#include "pedals/drive/Oversampling.h"
#include "pedals/drive/SkarnelProcessorFilters.h"

namespace
{
// Uniform noise in −1..1. A fixed seed makes each run identical.
std::vector<float> noise (int n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    std::vector<float> v ((std::size_t) n);
    for (auto& x : v)
        x = u (rng);
    return v;
}

// Builds the pedals' oversampling low-pass for the given oversampled rate. Upsampling tests pass
// the factor as factorGain, and downsampling tests pass 1.
std::unique_ptr<ZIIRFilter> lowPass (double rate, int factorGain)
{
    std::unique_ptr<ZIIRFilter> f;
    ZIIRFilter::createFilter (f, 4, true);
    SkarnelFilters::applyDesign (f.get(), SkarnelFilters::oversamplingLowPass (rate, factorGain));
    return f;
}

// Largest absolute sample difference. The loop runs over a's length, so b must be at least that
// long.
double worst (const std::vector<float>& a, const std::vector<float>& b)
{
    double w = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        raiseWorst (w, (double) std::fabs (a[i] - b[i]));
    return w;
}
} // namespace

TEST (ResamplingFilters, UpsampleIsStuffingThenTheLowPass)
{
    for (int factor : { 1, 3, 6, 12 })
    {
        // Two filters from the same design: one runs inside upsample, the other after plain
        // stuffing. Both keep their state over three blocks, so a mismatch in carried state would
        // show.
        auto fused = lowPass (48000.0 * factor, factor), plain = lowPass (48000.0 * factor, factor);
        const auto x = noise (512, (unsigned) factor);
        std::vector<float> got (512 * (std::size_t) factor), expected (got.size());
        for (int block = 0; block < 3; ++block)
        {
            int fusedPhase = 0, plainPhase = 0;
            upsample (*fused, x.data(), 512, factor, fusedPhase, got.data());
            zeroStuff (x.data(), 512, factor, plainPhase, expected.data());
            plain->applyIIRFilter (expected.data(), 512 * factor);
            EXPECT_EQ (fusedPhase, plainPhase);
            // A tolerance instead of equality allows the fused path to round differently from the
            // separate steps.
            EXPECT_LE (worst (got, expected), 1e-5) << "factor " << factor << " block " << block;
        }
    }
}

TEST (ResamplingFilters, DownsampleIsTheLowPassThenDecimation)
{
    for (int factor : { 1, 3, 6, 12 })
    {
        auto fused = lowPass (48000.0 * factor, 1), plain = lowPass (48000.0 * factor, 1);
        for (int block = 0; block < 3; ++block)
        {
            auto in = noise (512 * factor, (unsigned) (block + 7 * factor));
            // downsample is handed a copy, so in stays unfiltered for the plain path, which
            // filters it in place before decimating.
            auto scratch = in;
            std::vector<float> got (512), expected (512);
            int fusedPhase = 0, plainPhase = 0;
            downsample (*fused, scratch.data(), 512 * factor, factor, fusedPhase, got.data());
            plain->applyIIRFilter (in.data(), 512 * factor);
            decimate (in.data(), 512 * factor, factor, plainPhase, expected.data());
            EXPECT_EQ (fusedPhase, plainPhase);
            EXPECT_LE (worst (got, expected), 1e-5) << "factor " << factor << " block " << block;
        }
    }
}

TEST (ResamplingFilters, ADirectFormOrAPhaseOtherThanZeroTakesTheStepsExactly)
{
    // A first-order filter built with the other flag to createFilter. It is combined with phase 2,
    // and this test expects bit-exact equality.
    const double firstOrder[] = { 0.3, 0.3, 1.0, -0.4 };
    std::unique_ptr<ZIIRFilter> a, b;
    ZIIRFilter::createFilter (a, 1, false);
    ZIIRFilter::createFilter (b, 1, false);
    a->setCoeffIIRFilter (firstOrder);
    b->setCoeffIIRFilter (firstOrder);
    const auto x = noise (40, 3);
    std::vector<float> got (40 * 4), expected (40 * 4);
    int phaseA = 2, phaseB = 2;
    upsample (*a, x.data(), 40, 4, phaseA, got.data());
    zeroStuff (x.data(), 40, 4, phaseB, expected.data());
    b->applyIIRFilter (expected.data(), 160);
    EXPECT_EQ (got, expected);
    EXPECT_EQ (phaseA, phaseB);

    std::vector<float> keptA (40), keptB (40);
    auto scratch = got;
    downsample (*a, scratch.data(), 160, 4, phaseA, keptA.data());
    // expected already holds the same upsampled samples as got. Both filters carry on from their
    // upsampling state, so the two downsampled halves must match exactly.
    b->applyIIRFilter (expected.data(), 160);
    decimate (expected.data(), 160, 4, phaseB, keptB.data());
    EXPECT_EQ (keptA, keptB);
    EXPECT_EQ (phaseA, phaseB);
}
