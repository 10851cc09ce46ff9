// Biquad cascades against a plain direct-form-I loop, for every kernel this
// machine runs, in both precisions.

#include "DspTestSupport.h"

#include "dsp/ZVectorKernels.h"
#include "dsp/ZVector_vDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <type_traits>

using ZVector::kernels::Level;

namespace
{
// Keeps, in the fixed order portable, sse2, avx2, only the levels that ZVector::kernels::available
// accepts on this machine, so each test loops over exactly the kernels it can run here.
std::vector<Level> levelsOnThisMachine()
{
    std::vector<Level> levels;
    for (Level l : { Level::portable, Level::sse2, Level::avx2 })
        if (ZVector::kernels::available (l))
            levels.push_back (l);
    return levels;
}

// S stable sections (5 normalised values each) with poles of radius 0.3 to
// 0.98 and zeros anywhere.
std::vector<double> randomSections (int sections, unsigned seed)
{
    // A fixed seed gives the same design on every run, so a failure can be repeated.
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    std::vector<double> c;
    for (int s = 0; s < sections; ++s)
    {
        // Each section is laid out b0 b1 b2 a1 a2 with a0 taken as 1. The pole pair r·e^(±iθ)
        // gives a1 = -2r·cosθ and a2 = r², and r stays in [0.3, 0.98), inside the unit circle. For
        // example, r = 0.5 and θ = π/2 give a1 ≈ 0 and a2 = 0.25.
        const double r = 0.3 + 0.68 * unit (rng), theta = DspTest::pi * unit (rng);
        // The zero radius zr lies in [0, 1.2), so zeros may fall outside the unit circle. The gain
        // g lies in [0.2, 1.2) and scales all three numerator terms.
        const double zr = 1.2 * unit (rng), ztheta = DspTest::pi * unit (rng), g = 0.2 + unit (rng);
        c.insert (c.end(), { g, -2.0 * g * zr * std::cos (ztheta), g * zr * zr, -2.0 * r * std::cos (theta), r * r });
    }
    return c;
}

// The plain reference: each section in turn over the whole signal, in long double.
std::vector<long double> referenceCascade (const std::vector<double>& c, const std::vector<long double>& x)
{
    std::vector<long double> v = x;
    // The test s + 5 <= c.size() drops any trailing partial section. Each section filters the
    // whole signal from a zeroed history before the next one starts. Because every section is
    // linear and time-invariant, this gives the same result as passing each sample through all the
    // sections in turn.
    for (size_t s = 0; s + 5 <= c.size(); s += 5)
    {
        long double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (auto& sample : v)
        {
            // a1 and a2 are subtracted, which matches the sign convention that randomSections uses
            // for the denominator.
            const long double y = c[s] * sample + c[s + 1] * x1 + c[s + 2] * x2 - c[s + 3] * y1 - c[s + 4] * y2;
            x2 = x1;
            x1 = sample;
            y2 = y1;
            y1 = y;
            sample = y;
        }
    }
    return v;
}

// Api maps one sample precision to its setup type and entry points, so the typed tests read the
// same for float and for double.
template <typename T>
struct Api;

template <>
struct Api<float>
{
    using Setup = ZVector::BiquadSetup;
    // create reads 5 values per section from c.data(), so c must hold at least 5·s values.
    static Setup* create (const std::vector<double>& c, int s) { return ZVector::biquadCreateSetup (c.data(), s); }
    static void destroy (Setup* s) { ZVector::biquadDestroySetup (s); }
    static void setCoefficients (Setup* s, const std::vector<double>& c) { ZVector::biquadSetCoefficients (s, c.data()); }
    static void run (Level l, const Setup* s, float* d, const float* in, float* out, int n)
    {
        ZVector::kernels::biquad (l, *s, d, in, out, n);
    }
    static void runPublic (const Setup* s, float* d, const float* in, float* out, int n) { ZVector::biquad (s, d, in, out, n); }
    // The largest allowed ratio of the worst absolute error to the reference's peak, before any
    // slack.
    static constexpr double tolerance = 4e-7; // relative to the output's peak
};

template <>
struct Api<double>
{
    using Setup = ZVector::BiquadSetupD;
    static Setup* create (const std::vector<double>& c, int s) { return ZVector::biquadCreateSetupD (c.data(), s); }
    static void destroy (Setup* s) { ZVector::biquadDestroySetupD (s); }
    static void setCoefficients (Setup* s, const std::vector<double>& c) { ZVector::biquadSetCoefficientsD (s, c.data()); }
    static void run (Level l, const Setup* s, double* d, const double* in, double* out, int n)
    {
        ZVector::kernels::biquadD (l, *s, d, in, out, n);
    }
    static void runPublic (const Setup* s, double* d, const double* in, double* out, int n)
    {
        ZVector::biquadD (s, d, in, out, n);
    }
    static constexpr double tolerance = 1e-12;
};

// The fixture gives each precision owned setups and one shared accuracy check.
template <typename T>
class Cascade : public ::testing::Test
{
protected:
    using A = Api<T>;
    using SetupPtr = std::unique_ptr<typename A::Setup, void (*) (typename A::Setup*)>;

    static SetupPtr make (const std::vector<double>& c, int sections)
    {
        return SetupPtr (A::create (c, sections), A::destroy);
    }

    // The worst absolute difference over got's length, taken against expected in long double, is
    // divided by the largest |expected|. expected must be at least as long as got. For example, a
    // peak of 2.0 and a worst error of 8e-7 give 4e-7, which is exactly the float limit when slack
    // is 1.
    static void expectClose (const std::vector<T>& got, const std::vector<long double>& expected, const std::string& what,
                             double slack = 1.0)
    {
        long double peak = 0, worst = 0;
        for (size_t i = 0; i < got.size(); ++i)
        {
            raiseWorst (peak, std::fabs (expected[i]));
            raiseWorst (worst, std::fabs ((long double) got[i] - expected[i]));
        }
        EXPECT_LE ((double) (worst / peak), A::tolerance * slack) << what;
    }
};

using SampleTypes = ::testing::Types<float, double>;
// Every TYPED_TEST of Cascade runs once with TypeParam = float and once with TypeParam = double.
TYPED_TEST_SUITE (Cascade, SampleTypes);
} // namespace

TYPED_TEST (Cascade, MatchesThePlainLoopInOneCallAndInPieces)
{
    const auto input = DspTest::noise<TypeParam> (2000, 40);
    // The input is widened to long double, so the reference sees exactly the sample values that
    // the kernels get.
    const std::vector<long double> wide (input.begin(), input.end());
    for (int sections : { 1, 2, 3, 4, 5, 8, 9, 70 })
    {
        // Past 64 sections the groups hand samples on at the sample
        // precision, which float cannot hold for 70 resonant sections.
        if (sections == 70 && std::is_same_v<TypeParam, float>)
            continue;
        // The seed equals the section count, so each count has its own reproducible design.
        const auto c = randomSections (sections, (unsigned) sections);
        auto setup = TestFixture::make (c, sections);
        ASSERT_NE (setup, nullptr);
        const auto expected = referenceCascade (c, wide);
        for (Level level : levelsOnThisMachine())
        {
            const std::string what = "S=" + std::to_string (sections) + " level " + std::to_string ((int) level);
            // Two values per section plus two for the last output: 3 sections need 8 values. This
            // follows the layout written out by hand in StateSurvivesNewCoefficients.
            std::vector<TypeParam> delay ((size_t) (2 * sections + 2), 0);
            std::vector<TypeParam> out (input.size());
            // One call over all 2000 samples, from a zeroed delay array.
            TestFixture::A::run (level, setup.get(), delay.data(), input.data(), out.data(), (int) input.size());
            // Long cascades of resonant sections are less well conditioned.
            const double slack = sections > 9 ? 1000.0 : 1.0;
            TestFixture::expectClose (out, expected, what, slack);

            // In place, and in pieces of awkward sizes: the delay array carries the state.
            std::fill (delay.begin(), delay.end(), 0);
            // A fresh copy of the input is filtered in place, so each piece is both the source and
            // the destination.
            auto inPlace = input;
            const int pieces[] = { 1, 2, 3, 5, 4, 13, 100, 7, 260 };
            // The nine piece sizes add up to 395 and repeat in turn through k % 9. 2000 samples
            // use five full rounds (1975 samples), then 1, 2, 3, 5 and 4, and the final 13 is cut
            // to the 10 samples left.
            for (int start = 0, k = 0; start < (int) inPlace.size(); ++k)
            {
                const int count = std::min (pieces[k % 9], (int) inPlace.size() - start);
                TestFixture::A::run (level, setup.get(), delay.data(), inPlace.data() + start, inPlace.data() + start, count);
                start += count;
            }
            TestFixture::expectClose (inPlace, expected, what + " in pieces", slack);
        }
    }
}

TYPED_TEST (Cascade, StateSurvivesNewCoefficients)
{
    const auto first = randomSections (4, 50), second = randomSections (4, 51);
    const auto input = DspTest::noise<TypeParam> (600, 52);
    // Reference: the first design for 300 samples, then the second, state kept.
    std::vector<long double> expected;
    {
        // There are 10 values for 4 sections. Section s keeps its input history in w[0] and w[1],
        // and its output history in w[2] and w[3]. Those last two are the next section's input
        // history, so one shift per section updates both. The last section's outputs go to
        // state[8] and state[9].
        std::vector<long double> state (10, 0);
        for (size_t i = 0; i < input.size(); ++i)
        {
            // The design switches at sample 300, while the history in state carries on untouched.
            const auto& c = i < 300 ? first : second;
            long double v = input[i];
            for (int s = 0; s < 4; ++s)
            {
                const double* q = c.data() + 5 * s;
                long double* w = state.data() + 2 * s;
                const long double y = q[0] * v + q[1] * w[0] + q[2] * w[1] - q[3] * w[2] - q[4] * w[3];
                w[1] = w[0];
                w[0] = v;
                v = y;
            }
            state[9] = state[8];
            state[8] = v;
            expected.push_back (v);
        }
    }
    for (Level level : levelsOnThisMachine())
    {
        auto setup = TestFixture::make (first, 4);
        std::vector<TypeParam> delay (10, 0), out (input.size());
        // The first 300 samples use the first design. The coefficients are then replaced in place,
        // and the same delay array carries the state into the last 300.
        TestFixture::A::run (level, setup.get(), delay.data(), input.data(), out.data(), 300);
        TestFixture::A::setCoefficients (setup.get(), second);
        TestFixture::A::run (level, setup.get(), delay.data(), input.data() + 300, out.data() + 300, 300);
        TestFixture::expectClose (out, expected, "level " + std::to_string ((int) level));

        // A setup built anew from the second design carries on the same way.
        auto rebuilt = TestFixture::make (first, 4);
        std::vector<TypeParam> delay2 (10, 0), out2 (input.size());
        TestFixture::A::run (level, rebuilt.get(), delay2.data(), input.data(), out2.data(), 300);
        // The assignment releases the old setup through the deleter. Only delay2 holds the filter
        // history, so a brand-new setup continues from it.
        rebuilt = TestFixture::make (second, 4);
        TestFixture::A::run (level, rebuilt.get(), delay2.data(), input.data() + 300, out2.data() + 300, 300);
        // Exact equality: updating coefficients in place must give the same bits as swapping in a
        // new setup.
        EXPECT_EQ (out, out2);
    }
}

TYPED_TEST (Cascade, GuardsAndSetupFailures)
{
    const auto c = randomSections (2, 60);
    // A section count of zero or less, and an empty coefficient vector, must each make create
    // return null.
    EXPECT_EQ (TestFixture::A::create (c, 0), nullptr);
    EXPECT_EQ (TestFixture::A::create (c, -3), nullptr);
    EXPECT_EQ (TestFixture::A::create (std::vector<double>(), 2), nullptr);
    auto setup = TestFixture::make (c, 2);
    EXPECT_EQ (ZVector::biquadSections (nullptr), 0);
    EXPECT_EQ (ZVector::biquadSectionsD (nullptr), 0);

    const auto input = DspTest::noise<TypeParam> (16, 61);
    // Six values suit two sections (2·2 + 2). They are non-zero, so any write to them shows.
    const std::vector<TypeParam> delayBefore { 0.5, -0.25, 0.125, 1, 2, 3 };
    const std::vector<TypeParam> outBefore (16, (TypeParam) 9);
    auto delay = delayBefore;
    auto out = outBefore;
    // Each call lacks one pointer or has a count of zero or less. None of them may change delay or
    // out.
    TestFixture::A::runPublic (nullptr, delay.data(), input.data(), out.data(), 16);
    TestFixture::A::runPublic (setup.get(), nullptr, input.data(), out.data(), 16);
    TestFixture::A::runPublic (setup.get(), delay.data(), nullptr, out.data(), 16);
    TestFixture::A::runPublic (setup.get(), delay.data(), input.data(), nullptr, 16);
    TestFixture::A::runPublic (setup.get(), delay.data(), input.data(), out.data(), 0);
    TestFixture::A::runPublic (setup.get(), delay.data(), input.data(), out.data(), -5);
    EXPECT_EQ (delay, delayBefore);
    EXPECT_EQ (out, outBefore);
    // A null setup passed to setCoefficients and destroy must simply return. The test only needs
    // these calls not to crash.
    TestFixture::A::setCoefficients (nullptr, c);
    TestFixture::A::destroy (nullptr);
}

TEST (CascadeSetup, ReportsItsSections)
{
    const auto c = randomSections (3, 70);
    // Both precisions build from the same double coefficients. The raw pointers are destroyed by
    // hand because no SetupPtr is used here.
    auto* f = ZVector::biquadCreateSetup (c.data(), 3);
    auto* d = ZVector::biquadCreateSetupD (c.data(), 3);
    EXPECT_EQ (ZVector::biquadSections (f), 3);
    EXPECT_EQ (ZVector::biquadSectionsD (d), 3);
    ZVector::biquadDestroySetup (f);
    ZVector::biquadDestroySetupD (d);
}

TYPED_TEST (Cascade, PolesNextToTheUnitCircle)
{
    // Low corners at a high rate (a 10 Hz high-pass and a 30 Hz peak at
    // 576 kHz) put the poles within 1e-4 of z = 1, where a recursion's
    // rounding errors grow most.
    std::vector<double> c;
    // Each section comes back with six values. Dividing by s[3] normalises it into the b0 b1 b2 a1
    // a2 layout that the setups and referenceCascade read.
    for (const auto& s : { DspTest::bilinearSection (0, 0, 1, 1, std::sqrt (2.0) / (2 * DspTest::pi * 10),
                                                     1 / std::pow (2 * DspTest::pi * 10, 2), 576000.0),
                           DspTest::bilinearSection (1, 1 / (2 * DspTest::pi * 30 * 10) * 4, 1 / std::pow (2 * DspTest::pi * 30, 2),
                                                     1, 1 / (2 * DspTest::pi * 30 * 10), 1 / std::pow (2 * DspTest::pi * 30, 2),
                                                     576000.0) })
        c.insert (c.end(), { s[0] / s[3], s[1] / s[3], s[2] / s[3], s[4] / s[3], s[5] / s[3] });
    // A long run of 20000 samples gives rounding errors near z = 1 time to build up.
    const auto input = DspTest::noise<TypeParam> (20000, 80);
    const auto expected = referenceCascade (c, std::vector<long double> (input.begin(), input.end()));
    auto setup = TestFixture::make (c, 2);
    for (Level level : levelsOnThisMachine())
    {
        std::vector<TypeParam> delay (6, 0), out (input.size());
        TestFixture::A::run (level, setup.get(), delay.data(), input.data(), out.data(), (int) input.size());
        // Here even the plain recursion in double drifts by about 1e-10.
        const double slack = std::is_same_v<TypeParam, double> ? 1000.0 : 1.0;
        TestFixture::expectClose (out, expected, "level " + std::to_string ((int) level), slack);
    }
}
