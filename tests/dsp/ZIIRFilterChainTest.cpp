// Filters run together in one loop (applyIIRFilterChain,
// applyIIRFilterChainRatioFilter) must give the bits of the same steps run
// one after another over the whole block, for any block length and across
// blocks.

#include "FilterDesigns.h"

#include "dsp/ZIIRFilter.h"
#include "dsp/ZIIRFilterChain.h"
#include "dsp/ZVector_vDSP.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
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

// Noise with a few spikes that drive the exponentials out of their kernel's
// range, so that the groups the ratio is taken in matter.
std::vector<float> block (int n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::normal_distribution<float> normal (0.0f, 2.0f);
    std::vector<float> v ((size_t) n);
    for (auto& x : v)
        x = normal (rng);
    for (int i = 7; i < n; i += 97)
        v[(size_t) i] = (i % 2 == 0 ? 400.0f : -400.0f);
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
            const auto x = block (n, 10 * (unsigned) n + b);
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
