// Behaviour shared by the single- and double-precision filters.

#include "FilterDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace DspTest;

template <typename Sample>
class FilterBothPrecisions : public ::testing::Test
{
protected:
    using P = Precision<Sample>;

    // Takes the samples by value and returns the filtered copy.
    static std::vector<Sample> run (ZIIRFilter& f, std::vector<Sample> data)
    {
        f.applyIIRFilter (data.data(), (int) data.size());
        return data;
    }
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (FilterBothPrecisions, SampleTypes);

TYPED_TEST (FilterBothPrecisions, NewFilterWritesZeros)
{
    for (const auto& design : designs())
    {
        // Built but never designed, so every coefficient is zero and every shape must output
        // zeros.
        auto f = TestFixture::P::make (design.size, design.cascade);
        const auto out = TestFixture::run (*f, noise<TypeParam> (300, 1));
        for (auto v : out)
            ASSERT_EQ (v, (TypeParam) 0) << design.name;
    }
}

TYPED_TEST (FilterBothPrecisions, SineResponseMatchesCoefficients)
{
    for (const auto& design : designs())
    {
        auto f = makeDesigned<TypeParam> (design);
        for (double w : design.frequencies)
        {
            f->setCoeffIIRFilter (design.coeffs.data());
            const Complex measured = measureSineResponse<TypeParam> (
                [&f] (TypeParam* data, int n) { f->applyIIRFilter (data, n); }, w);
            const Complex expected = designResponse (design, w);
            // The bound is absolute for responses up to magnitude 1 and relative above it: an
            // expected magnitude of 40 allows 4e-8 in double.
            EXPECT_LT (std::abs (measured - expected), TestFixture::P::responseTolerance * std::max (1.0, std::abs (expected)))
                << design.name << " at w = " << w << ": measured " << measured << ", expected " << expected;
        }
    }
}

TYPED_TEST (FilterBothPrecisions, InPlaceEqualsOutOfPlace)
{
    const auto input = noise<TypeParam> (1001, 2);
    for (const auto& design : designs())
    {
        auto inPlace = makeDesigned<TypeParam> (design);
        auto outOfPlace = makeDesigned<TypeParam> (design);
        const auto a = TestFixture::run (*inPlace, input);
        // Prefilled with 123, so an output the call never writes fails the comparison.
        std::vector<TypeParam> b (input.size(), (TypeParam) 123);
        outOfPlace->applyIIRFilter (input.data(), b.data(), (int) input.size());
        EXPECT_EQ (a, b) << design.name;
    }
}

TYPED_TEST (FilterBothPrecisions, OneCallEqualsSeveralCalls)
{
    const auto input = noise<TypeParam> (1000, 3);
    // One pass through the eight sizes covers exactly 1000 samples: 1 + 3 + 4 + 7 = 15, plus 64
    // gives 79, plus 100 gives 179, plus 321 gives 500, plus 500 gives 1000.
    const int splits[] = { 1, 3, 4, 7, 64, 100, 321, 500 };
    for (const auto& design : designs())
    {
        auto whole = makeDesigned<TypeParam> (design);
        const auto expected = TestFixture::run (*whole, input);
        auto pieces = makeDesigned<TypeParam> (design);
        auto data = input;
        int start = 0;
        for (int k = 0; start < (int) data.size(); ++k)
        {
            // The min clamps the last piece to what is left when the splits overshoot.
            const int count = std::min (splits[k % 8], (int) data.size() - start);
            pieces->applyIIRFilter (data.data() + start, count);
            start += count;
        }
        if (! design.cascade)
        {
            // The direct forms' arithmetic does not depend on block boundaries.
            EXPECT_EQ (data, expected) << design.name;
            continue;
        }
        // A cascade's state passes between calls at the sample precision.
        double peak = 0.0, worst = 0.0;
        for (size_t i = 0; i < data.size(); ++i)
        {
            raiseWorst (peak, std::fabs ((double) expected[i]));
            raiseWorst (worst, std::fabs ((double) data[i] - (double) expected[i]));
        }
        // Relative to the block's peak, so a loud design is not held to an absolute bound.
        EXPECT_LE (worst, TestFixture::P::splitTolerance * peak) << design.name;
    }
}

TYPED_TEST (FilterBothPrecisions, ZeroOrNegativeCountChangesNothing)
{
    const auto input = noise<TypeParam> (64, 4);
    for (const auto& design : designs())
    {
        auto f = makeDesigned<TypeParam> (design);
        auto fresh = makeDesigned<TypeParam> (design);
        // Prefilled with 7, to show that a zero or negative count writes nothing out of place.
        std::vector<TypeParam> out (input.size(), (TypeParam) 7);
        for (int n : { 0, -1 })
        {
            f->applyIIRFilter (input.data(), out.data(), n);
            auto data = input;
            f->applyIIRFilter (data.data(), n);
            EXPECT_EQ (data, input) << design.name;
        }
        EXPECT_EQ (out, std::vector<TypeParam> (input.size(), (TypeParam) 7)) << design.name;
        // Histories untouched: the filter still answers like a fresh one.
        EXPECT_EQ (TestFixture::run (*f, input), TestFixture::run (*fresh, input)) << design.name;
    }
}

TYPED_TEST (FilterBothPrecisions, OrderSixIsDesignedButFiltersNothing)
{
    auto f = TestFixture::P::make (6, false);
    // Fourteen values, 2·(6 + 1), fill order 6's layout of b0…b6 then a0…a6.
    const std::vector<double> coeffs { 1, 0.5, 0, 0, 0, 0, 0.25, 2, 0.1, 0, 0, 0, 0, 0 };
    f->setCoeffIIRFilter (coeffs.data());
    const auto input = noise<TypeParam> (50, 5);
    EXPECT_EQ (TestFixture::run (*f, input), input);
    std::vector<TypeParam> out (input.size(), (TypeParam) -3);
    f->applyIIRFilter (input.data(), out.data(), (int) input.size());
    // The out-of-place call does not even copy the input across.
    EXPECT_EQ (out, std::vector<TypeParam> (input.size(), (TypeParam) -3));
}

TYPED_TEST (FilterBothPrecisions, CascadeKeepsItsStateThroughARedesign)
{
    for (const auto& design : designs())
    {
        if (! design.cascade)
            continue;
        const auto first = noise<TypeParam> (200, 6);
        const auto second = noise<TypeParam> (200, 7);
        auto continuous = makeDesigned<TypeParam> (design);
        auto redesigned = makeDesigned<TypeParam> (design);
        auto fresh = makeDesigned<TypeParam> (design);
        TestFixture::run (*continuous, first);
        TestFixture::run (*redesigned, first);
        // Redesigning with the same coefficients must not reset the sections' state.
        redesigned->setCoeffIIRFilter (design.coeffs.data());
        EXPECT_EQ (TestFixture::run (*redesigned, second), TestFixture::run (*continuous, second)) << design.name;
        // This proves the first block left state behind, so the equality above tests something.
        EXPECT_NE (TestFixture::run (*fresh, second), TestFixture::run (*continuous, second)) << design.name;
    }
}

TYPED_TEST (FilterBothPrecisions, StateOperationsIgnoredExceptOnFirstOrderDirectForms)
{
    const auto input = noise<TypeParam> (100, 8);
    const double value = 0.75;
    // Twenty-four values cover the largest shape, four sections of six.
    const std::vector<double> other { 3, 1, 2, 0.5, 0.2, 0.1, 3, 1, 2, 0.5, 0.2, 0.1, 3, 1, 2, 0.5, 0.2, 0.1,
                                      3, 1, 2, 0.5, 0.2, 0.1 };
    for (const auto& design : designs())
    {
        if (! design.cascade && design.size == 1)
            continue;
        auto f = makeDesigned<TypeParam> (design);
        auto twin = makeDesigned<TypeParam> (design);
        TestFixture::run (*f, input);
        TestFixture::run (*twin, input);
        f->setDlyLine (&value);
        // The two-argument design is ignored too, coefficients included, since the outputs still
        // match the twin's.
        f->setCoeffIIRFilter (other.data(), &value);
        double read = -42.0;
        f->getDlyLine (&read);
        // Nothing is written back to the caller.
        EXPECT_EQ (read, -42.0) << design.name;
        EXPECT_EQ (TestFixture::run (*f, input), TestFixture::run (*twin, input)) << design.name;
    }
}

TYPED_TEST (FilterBothPrecisions, FirstOrderStateRoundTrips)
{
    auto f = TestFixture::P::make (1, false);
    const std::vector<double> coeffs { 0.2, 0.1, 1.0, -0.7 };
    // Here y = 0.2·x + 0.1·x1 + 0.7·y1.
    f->setCoeffIIRFilter (coeffs.data());
    const double value = -0.3125;
    f->setDlyLine (&value);
    double read = 0.0;
    f->getDlyLine (&read);
    EXPECT_EQ (read, value);
    // y = b0·x + b1·x1 − a1·y1 with the set output history.
    TypeParam x[] = { 1, 0 };
    f->applyIIRFilter (x, 2);
    // 0.2 + 0.7·(-0.3125) = 0.2 - 0.21875 = -0.01875.
    EXPECT_EQ (x[0], (TypeParam) (0.2 * 1.0 + 0.7 * value));
    EXPECT_EQ (x[1], (TypeParam) (0.1 * 1.0 + 0.7 * (0.2 + 0.7 * value)));
}

TYPED_TEST (FilterBothPrecisions, TwoArgumentDesignKeepsInputHistoryAndSetsOutputHistory)
{
    auto f = TestFixture::P::make (1, false);
    const std::vector<double> first { 0.5, 0.25, 1.0, -0.5 };
    // After normalising, y = 0.5·x + 0.25·x1 + 0.5·y1.
    f->setCoeffIIRFilter (first.data());
    TypeParam x[] = { 1 };
    f->applyIIRFilter (x, 1); // x1 = 1, y1 = 0.5
    const std::vector<double> second { 0.6, 0.4, 2.0, -1.0 }; // b0 0.3, b1 0.2, a1 -0.5 after normalising
    const double state = 0.125;
    // The state replaces y1 (0.5 becomes 0.125), while x1 = 1 stays.
    f->setCoeffIIRFilter (second.data(), &state);
    TypeParam y[] = { 0 };
    f->applyIIRFilter (y, 1);
    // 0.2·1 + 0.5·0.125 = 0.2625.
    EXPECT_EQ (y[0], (TypeParam) (0.3 * 0.0 + 0.2 * 1.0 + 0.5 * state));
}

TYPED_TEST (FilterBothPrecisions, OtherPrecisionCallsDoNothing)
{
    using Other = typename TestFixture::P::Other;
    // Samples of the precision the filter was not built for.
    const auto input = noise<Other> (40, 9);
    for (const auto& design : designs())
    {
        auto f = makeDesigned<TypeParam> (design);
        auto data = input;
        f->applyIIRFilter (data.data(), (int) data.size());
        EXPECT_EQ (data, input) << design.name;
        std::vector<Other> out (input.size(), (Other) 5);
        f->applyIIRFilter (input.data(), out.data(), (int) input.size());
        EXPECT_EQ (out, std::vector<Other> (input.size(), (Other) 5)) << design.name;
    }
}

TYPED_TEST (FilterBothPrecisions, NonFiniteInputDoesNotStayInTheHistory)
{
    const TypeParam bad[] = { std::numeric_limits<TypeParam>::quiet_NaN(), std::numeric_limits<TypeParam>::infinity(),
                              -std::numeric_limits<TypeParam>::infinity() };
    for (const auto& design : designs())
    {
        for (TypeParam value : bad)
        {
            auto f = makeDesigned<TypeParam> (design);
            auto block = noise<TypeParam> (64, 10);
            // One bad sample partway into the first block.
            block[20] = value;
            TestFixture::run (*f, block);
            const auto after = TestFixture::run (*f, noise<TypeParam> (64, 11));
            for (auto v : after)
                ASSERT_TRUE (std::isfinite (v)) << design.name << " after " << value;
            // Cleared, not merely finite: it answers like a fresh filter.
            auto fresh = makeDesigned<TypeParam> (design);
            EXPECT_EQ (after, TestFixture::run (*fresh, noise<TypeParam> (64, 11))) << design.name;
        }
    }
}

TYPED_TEST (FilterBothPrecisions, DirectFormSumsInTheGivenOrder)
{
    // 2^54 + 1 rounds to 2^54 in double, so only the order
    // b0·x + b1·x1 + … − a1·y1 − … yields these outputs.
    const TypeParam big = (TypeParam) 18014398509481984.0; // 2^54
    struct Case
    {
        std::vector<double> coeffs;
        std::vector<TypeParam> input, expected;
    };
    const Case cases[] = {
        // y = x + x1 − x2: (1 + 2^54) − 2^54 = 0, not 1.
        { { 1, 1, -1, 1, 0, 0 }, { big, 1, big }, { big, big, 0 } },
        // y = x + y1 − y2: the b terms first, then a1, then a2.
        { { 1, 0, 0, 1, -1, 1 }, { big, 0, 1 }, { big, big, 0 } },
        // Normalised first: 2·(x + x1) / 2 is exact.
        { { 2, 2, 2, 0 }, { big, 1 }, { big, big } },
    };
    for (const auto& c : cases)
    {
        // The coefficient count gives the order: 6 values make 6 / 2 - 1 = 2.
        auto f = TestFixture::P::make ((int) c.coeffs.size() / 2 - 1, false);
        f->setCoeffIIRFilter (c.coeffs.data());
        EXPECT_EQ (TestFixture::run (*f, c.input), c.expected);
    }
}
