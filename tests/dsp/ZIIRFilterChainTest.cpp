// Filters run together in one loop (applyIIRFilterChain,
// applyIIRFilterChainRatioFilter) must give the bits of the same steps run
// one after another over the whole block, for any block length and across
// blocks.

#include "FilterDesigns.h"

#include "dsp/ZIIRDirectForm.h"
#include "dsp/ZIIRFilter.h"
#include "dsp/ZIIRFilterChain.h"
#include "dsp/ZVector_vDSP.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{
struct FilterSet
{
    explicit FilterSet (const std::vector<DspTest::Design>& designs)
    {
        for (const auto& d : designs)
        {
            filters.emplace_back();
            ZIIRFilter::createFilter (filters.back(), d.size, false);
            filters.back()->setCoeffIIRFilter (d.coeffs.data());
        }
    }
    ZIIRFilter& operator[] (size_t i) { return *filters[i]; }
    std::vector<std::unique_ptr<ZIIRFilter>> filters;
};

const DspTest::Design& design (const char* name)
{
    static const auto all = DspTest::designs();
    for (const auto& d : all)
        if (d.name == name)
            return d;
    throw std::runtime_error (name);
}

// Noise; with `spoilt`, a NaN in the middle, from where on the block is NaN
// (a group of the ratio's kernel that holds one takes the library's exp).
std::vector<float> block (int n, unsigned seed, bool spoilt)
{
    std::mt19937 rng (seed);
    std::normal_distribution<float> normal (0.0f, 2.0f);
    std::vector<float> v ((size_t) n);
    for (auto& x : v)
        x = normal (rng);
    if (spoilt)
        v[(size_t) (n / 2)] = std::numeric_limits<float>::quiet_NaN();
    return v;
}

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), sizeof (float) * a.size()) == 0;
}

const ZVector::ExponentialRatio ratio { 0.039f, 0.003093f, -1.305264f, 0.5009423f, -2.268147f, 0.5585099f, 1.778089f,
                                        70.0f };
} // namespace

TEST (ZIIRFilterChain, SameBitsAsTheStepsForEveryBlockLength)
{
    // Orders 2, 1 and 4: the high-gain pedal's, which run staggered.
    const std::vector<DspTest::Design> designs { design ("direct2"), design ("direct1"), design ("direct4") };
    for (int n : { 1, 15, 16, 17, 48, 96, 192, 255, 256, 257, 511, 600, 6144 })
    {
        SCOPED_TRACE (n);
        FilterSet chain (designs), staggered (designs), steps (designs);
        for (unsigned b = 0; b < 3; ++b)
        {
            const auto x = block (n, 10 * (unsigned) n + b, b == 1);
            auto expected = x;
            steps[0].applyIIRFilter (expected.data(), n);
            steps[1].applyIIRFilter (expected.data(), n);

            auto chained = x;
            applyIIRFilterChain (chain[0], chain[1], chained.data(), n);
            EXPECT_TRUE (sameBits (chained, expected));

            ZVector::exponentialRatio (ratio, expected.data(), n);
            steps[2].applyIIRFilter (expected.data(), n);
            auto together = x;
            applyIIRFilterChainRatioFilter (staggered[0], staggered[1], ratio, staggered[2], together.data(), n);
            EXPECT_TRUE (sameBits (together, expected));
        }
    }
}

// The ratio's kernels work in groups of 16 (8 without AVX2) from the start of
// what they are given: the staggered loop must hand them whole multiples of
// 16, or a group would hold other samples than over the whole block.
TEST (ZIIRFilterChain, StaggeredStepsTakeWholeGroupsOfSixteen)
{
    const double coeffs2[] = { 1, 0, 0, 1, 0, 0 }, coeffs1[] = { 1, 0, 1, 0 }, coeffs4[] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0 };
    for (int n : { 1, 15, 16, 17, 48, 96, 192, 255, 256, 257, 511, 600, 768, 1023, 1024, 6144 })
    {
        SCOPED_TRACE (n);
        ZIIRDirectForm::Recursion<2> first;
        ZIIRDirectForm::Recursion<1> second;
        ZIIRDirectForm::Recursion<4> third;
        const float xHistory[4] {};
        const double yHistory[4] {};
        first.load (coeffs2, xHistory, yHistory);
        second.load (coeffs1, xHistory, yHistory);
        third.load (coeffs4, xHistory, yHistory);
        std::vector<float> x ((size_t) n, 1.0f);
        std::vector<std::pair<long, int>> calls;
        ZIIRDirectForm::runStaggered (
            first, second, third, [&] (float* p, int count) { calls.emplace_back (p - x.data(), count); }, x.data(),
            n, 0.0);
        long next = 0;
        for (size_t c = 0; c < calls.size(); ++c)
        {
            EXPECT_EQ (calls[c].first, next);
            if (c + 1 < calls.size())
            {
                EXPECT_EQ (calls[c].second % 16, 0);
            }
            next += calls[c].second;
        }
        EXPECT_EQ (next, n);
    }
}
