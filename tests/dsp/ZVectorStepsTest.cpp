// Element-wise steps against plain loops, their guards and in-place use.

#include "DspTestSupport.h"

#include "dsp/ZVector_vDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// The destination starts filled with this value, so any element a step leaves unwritten, or writes
// when it should not, shows up.
constexpr float sentinel = -12345.0f;

// Inputs for a step: three sources, one destination.
struct Buffers
{
    std::vector<float> a, b, c, d;
    explicit Buffers (int n)
        : a (DspTest::noise<float> ((size_t) n, 1, 3.0)), b (DspTest::noise<float> ((size_t) n, 2, 3.0)),
          c (DspTest::noise<float> ((size_t) n, 3, 3.0)), d ((size_t) n, sentinel)
    {
        // b serves as the divisor, so exact zeros are replaced by 1.
        for (auto& v : b)
            v = v == 0.0f ? 1.0f : v; // a divisor
    }
};

// A step, its plain reference for one element, and how many of the three
// sources it reads.
struct Step
{
    std::string name;
    int sources;
    // run always receives all three sources. A step that reads fewer ignores the rest through auto
    // parameters.
    std::function<void (const float* a, const float* b, const float* c, float* d, int n)> run;
    // reference gets one element of each source plus its index i, which ramp uses.
    std::function<float (float a, float b, float c, int i)> reference;
};

std::vector<Step> steps()
{
    using namespace ZVector;
    return {
        { "clear", 0, [] (auto, auto, auto, float* d, int n) { clear (d, n); }, [] (float, float, float, int) { return 0.0f; } },
        { "fill", 0, [] (auto, auto, auto, float* d, int n) { fill (0.625f, d, n); },
          [] (float, float, float, int) { return 0.625f; } },
        { "ramp", 0, [] (auto, auto, auto, float* d, int n) { ramp (-1.5f, 0.01f, d, n); },
          [] (float, float, float, int i) { return -1.5f + (float) i * 0.01f; } },
        { "addScalar", 1, [] (const float* a, auto, auto, float* d, int n) { addScalar (a, 0.3f, d, n); },
          [] (float a, float, float, int) { return a + 0.3f; } },
        { "multiplyScalar", 1, [] (const float* a, auto, auto, float* d, int n) { multiplyScalar (a, -1.7f, d, n); },
          [] (float a, float, float, int) { return a * -1.7f; } },
        { "multiply", 2, [] (const float* a, const float* b, auto, float* d, int n) { multiply (a, b, d, n); },
          [] (float a, float b, float, int) { return a * b; } },
        { "divide", 2, [] (const float* a, const float* b, auto, float* d, int n) { divide (a, b, d, n); },
          [] (float a, float b, float, int) { return a / b; } },
        { "negate", 1, [] (const float* a, auto, auto, float* d, int n) { negate (a, d, n); },
          [] (float a, float, float, int) { return -a; } },
        { "multiplyAdd", 3,
          [] (const float* a, const float* b, const float* c, float* d, int n) { multiplyAdd (a, b, c, d, n); },
          [] (float a, float b, float c, int) {
              // The product and the sum are rounded to float as separate steps, and only exp is
              // compared approximately, so multiplyAdd must match this exactly.
              const float p = a * b;
              return p + c;
          } },
        { "clip", 1, [] (const float* a, auto, auto, float* d, int n) { clip (a, -1.0f, 0.5f, d, n); },
          [] (float a, float, float, int) { return std::min (std::max (a, -1.0f), 0.5f); } },
        { "copy", 1, [] (const float* a, auto, auto, float* d, int n) { copy (a, d, n); },
          [] (float a, float, float, int) { return a; } },
        { "exp", 1, [] (const float* a, auto, auto, float* d, int n) { ZVector::exp (a, d, n); },
          [] (float a, float, float, int) { return std::exp (a); } },
    };
}

// NaN matches only NaN. Otherwise the match is exact, or within 2·epsilon relative to y when
// approximate is set; y = 1 allows about 2.4e-7.
bool sameFloat (float x, float y, bool approximate)
{
    if (std::isnan (x) || std::isnan (y))
        return std::isnan (x) && std::isnan (y);
    if (! approximate)
        return x == y;
    return std::fabs (x - y) <= 2.0f * std::numeric_limits<float>::epsilon() * std::fabs (y);
}
} // namespace

TEST (ZVectorSteps, MatchPlainLoopsOutOfPlaceAndInPlace)
{
    for (const auto& step : steps())
    {
        const bool approximate = step.name == "exp";
        // Lengths of 1 to 17, plus 63 and 1000, check both short and long buffers.
        for (int n : { 1, 3, 4, 7, 8, 15, 16, 17, 63, 1000 })
        {
            Buffers in (n);
            step.run (in.a.data(), in.b.data(), in.c.data(), in.d.data(), n);
            for (int i = 0; i < n; ++i)
            {
                const float expected = step.reference (in.a[(size_t) i], in.b[(size_t) i], in.c[(size_t) i], i);
                ASSERT_TRUE (sameFloat (in.d[(size_t) i], expected, approximate))
                    << step.name << " n=" << n << " i=" << i << ": " << in.d[(size_t) i] << " vs " << expected;
            }
            // Steps that read no source have nothing to alias.
            if (step.sources == 0)
                continue;
            // The destination is the first source.
            Buffers same (n);
            const auto original = same.a;
            // The first source doubles as the destination, so a is overwritten by the step.
            step.run (same.a.data(), same.b.data(), same.c.data(), same.a.data(), n);
            for (int i = 0; i < n; ++i)
            {
                // The reference reads the saved copy, because same.a now holds the output.
                const float expected = step.reference (original[(size_t) i], same.b[(size_t) i], same.c[(size_t) i], i);
                ASSERT_TRUE (sameFloat (same.a[(size_t) i], expected, approximate)) << step.name << " in place, n=" << n;
            }
        }
    }
}

TEST (ZVectorSteps, SkipWhenABufferIsMissingOrTheCountIsNotPositive)
{
    for (const auto& step : steps())
    {
        const int n = 9;
        Buffers in (n);
        const std::vector<float> untouched ((size_t) n, sentinel);
        // Counts of zero, -1 and -100 must each leave the sentinel in place.
        for (int count : { 0, -1, -100 })
        {
            step.run (in.a.data(), in.b.data(), in.c.data(), in.d.data(), count);
            EXPECT_EQ (in.d, untouched) << step.name << " count " << count;
        }
        // The loop covers only the sources a step reads; multiply, for example, tries a null a and
        // then a null b.
        for (int missing = 0; missing < step.sources; ++missing)
        {
            const float* a = missing == 0 ? nullptr : in.a.data();
            const float* b = missing == 1 ? nullptr : in.b.data();
            const float* c = missing == 2 ? nullptr : in.c.data();
            step.run (a, b, c, in.d.data(), n);
            EXPECT_EQ (in.d, untouched) << step.name << " without source " << missing;
        }
        step.run (in.a.data(), in.b.data(), in.c.data(), nullptr, n); // must not crash
    }
}

TEST (ZVectorSteps, ClipPassesNaNAndBoundsInfinities)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    float v[] = { nan, inf, -inf, 2.0f, -2.0f, 0.25f };
    // Clips in place to [-1, 1]. NaN is expected to pass through, and each infinity to land on the
    // nearer bound.
    ZVector::clip (v, -1.0f, 1.0f, v, 6);
    EXPECT_TRUE (std::isnan (v[0]));
    EXPECT_EQ (v[1], 1.0f);
    EXPECT_EQ (v[2], -1.0f);
    EXPECT_EQ (v[3], 1.0f);
    EXPECT_EQ (v[4], -1.0f);
    EXPECT_EQ (v[5], 0.25f);
}

TEST (ZVectorSteps, MaxMagnitudeIgnoresNaNAndSeesNegativePeaks)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        std::vector<float> data;
        float expected;
    };
    std::vector<float> longRun = DspTest::noise<float> (1001, 4, 0.5);
    // The planted -0.9 is expected to be the largest magnitude. NaNs sit near the start and at the
    // last index.
    longRun[777] = -0.9f;
    longRun[3] = nan;
    longRun[1000] = nan;
    // Cases: an all-NaN input gives 0, NaNs mixed with values are skipped, and a negative peak
    // sits in the middle of a run of 12.
    const Case cases[] = {
        { { 0.5f }, 0.5f },
        { { -0.25f, 0.125f }, 0.25f },
        { { nan }, 0.0f },
        { { nan, -3.0f, nan, 2.0f, nan, nan, nan, nan, 1.0f }, 3.0f },
        { { 1, 2, 3, 4, 5, 6, 7, -8.5f, 0, 0, 0, 0 }, 8.5f },
        { longRun, 0.9f },
    };
    // Exact equality: the result must be the magnitude of one of the data values, not an
    // approximation of it.
    for (const auto& c : cases)
        EXPECT_EQ (ZVector::maxMagnitude (c.data.data(), (int) c.data.size()), c.expected);
    // A null pointer or a zero count returns 0.
    EXPECT_EQ (ZVector::maxMagnitude (nullptr, 4), 0.0f);
    EXPECT_EQ (ZVector::maxMagnitude (longRun.data(), 0), 0.0f);
}

TEST (ZVectorSteps, MeanOfDoubles)
{
    // The mean is compared with a sequential sum divided by n, to an absolute 1e-13.
    for (int n : { 1, 2, 3, 4, 5, 17, 1000 })
    {
        const auto v = DspTest::noise<double> ((size_t) n, 5, 10.0);
        double sum = 0.0;
        for (double x : v)
            sum += x;
        EXPECT_NEAR (ZVector::mean (v.data(), n), sum / n, 1e-13) << n;
    }
    // Seven copies of 0.1 must average back to 0.1 within 1e-16.
    const double constant[] = { 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1 };
    EXPECT_NEAR (ZVector::mean (constant, 7), 0.1, 1e-16);
    // A null pointer or a zero count returns 0.
    EXPECT_EQ (ZVector::mean (nullptr, 5), 0.0);
    EXPECT_EQ (ZVector::mean (constant, 0), 0.0);
}
