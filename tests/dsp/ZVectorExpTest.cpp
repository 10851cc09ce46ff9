// The block exponential: accuracy of every kernel this machine runs, and
// the values outside the polynomial's range.

#include "DspTestSupport.h"
#include "dsp/ZVectorKernels.h"
#include "dsp/ZVector_vDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using ZVector::kernels::Level;

namespace
{
// Keeps the levels that ZVector::kernels::available accepts, in the order portable, sse2, avx2.
std::vector<Level> levelsOnThisMachine()
{
    std::vector<Level> levels;
    for (Level l : { Level::portable, Level::sse2, Level::avx2 })
        if (ZVector::kernels::available (l))
            levels.push_back (l);
    return levels;
}

// Gives a readable label for failure messages and report property keys.
const char* name (Level l)
{
    return l == Level::avx2 ? "avx2" : l == Level::sse2 ? "sse2" : "portable";
}

// Error of got in units in the last place of the exact value's precision T.
template <typename T>
double ulpError (T got, long double exact)
{
    // frexp writes exact as m·2^e with m in [0.5, 1), so one ulp in T is 2^(e - digits). For float
    // (24 digits), exact = 1.0 gives e = 1 and an ulp of 2^-23.
    int exponent = 0;
    std::frexp ((double) exact, &exponent);
    const long double ulp = std::ldexp ((long double) 1, exponent - std::numeric_limits<T>::digits);
    return (double) (std::fabs ((long double) got - exact) / ulp);
}

// Every argument in [-70, 70] at a fine step plus the values next to the
// reduction's switch points (x near (k + 1/2)·ln 2).
template <typename T>
std::vector<T> arguments (int count)
{
    // Gives count + 1 evenly spaced points from -70 to 70; i = count lands exactly on 70.
    std::vector<T> x;
    for (int i = 0; i <= count; ++i)
        x.push_back ((T) (-70.0L + 140.0L * i / count));
    // For k from -101 to 101, this adds (k + ½)·ln 2 and its two neighbours in T. k = ±101 reaches
    // about ±70.35, just past the grid.
    for (int k = -101; k <= 101; ++k)
    {
        const T edge = (T) ((k + 0.5L) * 0.693147180559945309417L);
        x.push_back (edge);
        x.push_back (std::nextafter (edge, (T) 100));
        x.push_back (std::nextafter (edge, (T) -100));
    }
    return x;
}

template <typename T>
double largestUlpError (Level level, const std::vector<T>& x)
{
    std::vector<T> y (x.size());
    ZVector::kernels::exp (level, x.data(), y.data(), (int) x.size());
    double worst = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
        raiseWorst (worst, ulpError<T> (y[i], std::exp ((long double) x[i])));
    return worst;
}
} // namespace

TEST (ZVectorExp, FloatWithinOneUlpOverTheClippedRange)
{
    // 4,000,001 grid points plus 609 points near the switch points, all run in a single kernel
    // call per level.
    const auto x = arguments<float> (4'000'000);
    for (Level level : levelsOnThisMachine())
    {
        const double worst = largestUlpError (level, x);
        // Records the worst error in the test report whether or not the check passes.
        RecordProperty (std::string ("float_max_ulp_") + name (level), std::to_string (worst));
        EXPECT_LE (worst, 1.0) << name (level);
    }
}

TEST (ZVectorExp, DoubleWithinOneUlpOverTheClippedRange)
{
    const auto x = arguments<double> (2'000'000);
    for (Level level : levelsOnThisMachine())
    {
        const double worst = largestUlpError (level, x);
        RecordProperty (std::string ("double_max_ulp_") + name (level), std::to_string (worst));
        EXPECT_LE (worst, 1.0) << name (level);
    }
}

TEST (ZVectorExp, WholeRangeAndSpecialValuesMatchTheLibrary)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Out-of-range values mixed into full vectors and tails.
    const std::vector<float> x { 0.0f,   -0.0f, 1.0f,    88.0f,   88.7f, 88.8f,  89.0f,  1000.0f, -87.0f, -87.5f,
                                 -88.0f, -100.f, -103.9f, -104.0f, -200.f, inf,    -inf,   nan,     1e-30f, -1e-30f,
                                 87.9f,  -86.9f, 2.5f,    -2.5f,   0.5f,  -0.5f,  40.0f,  -40.0f,  70.0f,  -70.0f };
    for (Level level : levelsOnThisMachine())
    {
        // Each prefix length n is a separate call, so every value in the list also ends up as the
        // last element of some call.
        for (size_t n = 1; n <= x.size(); ++n)
        {
            std::vector<float> y (n);
            ZVector::kernels::exp (level, x.data(), y.data(), (int) n);
            for (size_t i = 0; i < n; ++i)
            {
                const float expected = std::exp (x[i]);
                // For inputs outside (-87.3, 88.3), and wherever the library gives infinity or
                // zero, the result must equal std::exp exactly. Between those bounds, one ulp is
                // allowed.
                if (std::isnan (expected))
                    ASSERT_TRUE (std::isnan (y[i])) << name (level);
                else if (std::isinf (expected) || expected == 0.0f || x[i] < -87.3f || x[i] > 88.3f)
                    ASSERT_EQ (y[i], expected) << name (level) << " x=" << x[i];
                else
                    ASSERT_LE (ulpError<float> (y[i], std::exp ((long double) x[i])), 1.0) << name (level) << " x=" << x[i];
            }
        }
    }
    const double dinf = std::numeric_limits<double>::infinity();
    // For double, the exact-equality region is x < -708 or x > 709. Between those bounds, one ulp
    // is allowed.
    const std::vector<double> xd { 0.0, 709.0, 709.5, 710.0, -708.0, -708.5, -745.0, -746.0, dinf, -dinf, std::nan (""), 3.0 };
    for (Level level : levelsOnThisMachine())
    {
        std::vector<double> y (xd.size());
        ZVector::kernels::exp (level, xd.data(), y.data(), (int) xd.size());
        for (size_t i = 0; i < xd.size(); ++i)
        {
            const double expected = std::exp (xd[i]);
            if (std::isnan (expected))
                EXPECT_TRUE (std::isnan (y[i])) << name (level);
            else if (xd[i] < -708.0 || xd[i] > 709.0)
                EXPECT_EQ (y[i], expected) << name (level) << " x=" << xd[i];
            else
                EXPECT_LE (ulpError<double> (y[i], std::exp ((long double) xd[i])), 1.0) << name (level) << " x=" << xd[i];
        }
    }
}

TEST (ZVectorExp, InPlaceAndGuards)
{
    std::vector<float> v { 0.0f, 1.0f, -1.0f, 2.0f, 3.0f };
    // The public entry is called with the same buffer as source and destination.
    ZVector::exp (v.data(), v.data(), 5);
    EXPECT_EQ (v[0], 1.0f);
    EXPECT_NEAR (v[4], std::exp (3.0f), 2e-6f);
    std::vector<double> d { 0.0, 1.0, 7.0 };
    ZVector::exp (d.data(), d.data(), 3);
    EXPECT_EQ (d[0], 1.0);
    EXPECT_NEAR (d[2], std::exp (7.0), 1e-12);
    std::vector<double> out (3, -1.0);
    // A count of zero, a null source and a null destination must each leave out at -1. The casts
    // pick the double overload, which nullptr alone cannot select.
    ZVector::exp (d.data(), out.data(), 0);
    ZVector::exp ((const double*) nullptr, out.data(), 3);
    ZVector::exp (d.data(), (double*) nullptr, 3);
    EXPECT_EQ (out, std::vector<double> (3, -1.0));
}
