// The recursion bounds time what the pedals compute: each kernel, both
// channels in lanes, must give each channel the very bits of the pedal's own
// arithmetic at that point, or its time says nothing about the pedal.

#include <gtest/gtest.h>

#include "benchmarks/bounds/RecursionBound.h"
#include "benchmarks/bounds/TwoLaneDirectForm.h"
#include "benchmarks/bounds/TwoLaneOrbelleStage.h"
#include "dsp/ZIIRFilter.h"
#include "dsp/ZIIRFilter_vDSP.h"
#include "pedals/drive/SkarnelProcessorFilters.h"
#include "pedals/highgain/VorthalProcessorFilters.h"
#include "pedals/phaser/OrbelleJfetVectors.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
std::vector<float> noise (int length, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    std::vector<float> v ((size_t) length);
    for (auto& s : v)
        s = uniform (generator);
    return v;
}

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// The library filter (the pedal's) over one channel's zero-stuffed blocks.
std::vector<float> libraryOverStuffed (const std::vector<double>& design, int order, const std::vector<float>& x,
                                       int factor)
{
    std::unique_ptr<ZIIRFilter> filter;
    ZIIRFilter::createFilter (filter, order, false);
    filter->setCoeffIIRFilter (design.data());
    std::vector<float> stuffed (x.size() * (size_t) factor, 0.0f);
    for (size_t i = 0; i < x.size(); ++i)
        stuffed[i * (size_t) factor] = x[i];
    filter->applyIIRFilter (stuffed.data(), (int) stuffed.size());
    return stuffed;
}

struct DriveCase
{
    const char* pedal;
    int order;
    std::function<std::vector<double> (double)> design;
    double rate;
    int factor;
};

template <std::size_t Size>
std::vector<double> asVector (const std::array<double, Size>& a)
{
    return { a.begin(), a.end() };
}
} // namespace

// The drive pedals' bound is their coupling band-pass at the rate the pedal
// picks, over the zero-stuffed input: the same outputs as the pedal's filter,
// block after block.
TEST (RecursionBound, DrivePedalsRunTheirCouplingFilterAtTheOversampledRate)
{
    const auto skarnel = [] (double r) { return asVector (SkarnelFilters::couplingFilter (r)); };
    const auto vorthal = [] (double r) { return asVector (VorthalFilters::couplingFilter (r)); };
    const DriveCase cases[] = {
        { "Skarnel", 5, skarnel, 48000.0, 12 }, { "Skarnel", 5, skarnel, 96000.0, 6 },
        { "Skarnel", 5, skarnel, 192000.0, 3 }, { "Vorthal", 4, vorthal, 44100.0, 12 },
        { "Vorthal", 4, vorthal, 96000.0, 6 },  { "Vorthal", 4, vorthal, 192000.0, 3 },
    };
    constexpr int block = 64, blocks = 3;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.pedal) + " at " + std::to_string ((int) c.rate));
        auto bound = bounds::makeRecursionBound (c.pedal);
        ASSERT_NE (bound, nullptr);
        bound->prepare (c.rate, block);
        const auto left = noise (block * blocks, 1), right = noise (block * blocks, 2);
        const auto design = c.design (c.rate * c.factor);
        const auto expectedLeft = libraryOverStuffed (design, c.order, left, c.factor);
        const auto expectedRight = libraryOverStuffed (design, c.order, right, c.factor);
        int mismatches = 0;
        for (int b = 0; b < blocks; ++b)
        {
            bound->process (left.data() + b * block, right.data() + b * block, block);
            const float* out = bound->outputs();
            for (int j = 0; j < block * c.factor; ++j)
            {
                const size_t at = (size_t) (b * block * c.factor + j);
                mismatches += ! sameBits (out[2 * j], expectedLeft[at]) + ! sameBits (out[2 * j + 1], expectedRight[at]);
            }
        }
        EXPECT_EQ (mismatches, 0);
    }
}

// Outputs that fall below the flush threshold are written and remembered as
// 0, as in the library: a fast-decaying recursion after an impulse gets there.
TEST (RecursionBound, TwoLaneDirectFormFlushesAsTheLibraryDoes)
{
    const double design[] = { 1.0, 0.0, 1.0, -0.25 }; // y = x + 0.25·y1
    bounds::TwoLaneDirectForm<1> lanes;
    lanes.design (design, ZIIRFilter_vDSP::flushBelow);
    std::unique_ptr<ZIIRFilter> left, right;
    ZIIRFilter::createFilter (left, 1, false);
    ZIIRFilter::createFilter (right, 1, false);
    left->setCoeffIIRFilter (design);
    right->setCoeffIIRFilter (design);

    int flushed = 0, mismatches = 0;
    for (int i = 0; i < 80; ++i)
    {
        float l = i == 0 ? 1.0f : 0.0f, r = i == 0 ? -0.75f : 0.0f;
        const bounds::Lanes y = lanes.step (bounds::Lanes { (double) l, (double) r });
        left->applyIIRFilter (&l, 1);
        right->applyIIRFilter (&r, 1);
        mismatches += ! sameBits ((float) y[0], l) + ! sameBits ((float) y[1], r);
        flushed += y[0] == 0.0 && i > 0;
    }
    EXPECT_EQ (mismatches, 0);
    EXPECT_GT (flushed, 0);
}

namespace
{
// One all-pass stage of the phaser, plainly from the model's description.
struct PlainStage
{
    double input = 0.0, voltage = 0.0, resistance = 600.0;
    int positive = 0, negative = 0, idle = 0;

    double step (double x, double control, double z, double y, double T)
    {
        const double N = resistance * 9.4e-8;
        const double g = 1.0 / (T + N);
        const double a = N * g;
        double v = (a * x - a * input) - ((T - N) * g) * voltage;
        if (std::fabs (v) < 1e-15)
            v = 0.0;
        if (v == 0.0)
        {
            v = 1e-5;
            ++idle;
        }
        double current;
        if (v > 0.0)
        {
            current = v * 5.555555555555556e-05 + (std::exp (v * y) - 1.0) * z;
            ++positive;
        }
        else
        {
            const double h = control - v;
            const double A = -0.004448843 * std::exp ((h * 0.5503997) * (std::exp (h * -0.9007421) + 1.176061));
            const double B = -0.137937 * std::exp ((h * -3.358078) * (std::exp (h * 1.227908) + 0.4717168)) - 1.06;
            current = -(v * -5.555555555555556e-05 + (std::exp (B * -v) - 1.0) * A);
            ++negative;
        }
        resistance = current == 0.0 ? 1e10 : v / current;
        voltage = v;
        input = x;
        return (v + v) - x;
    }
};
} // namespace

// The phaser's bound steps one all-pass stage for both channels; each lane
// must follow the stage exactly through positive, negative and idle voltages.
TEST (RecursionBound, OrbelleStageInLanesIsTheModelsStage)
{
    constexpr int length = 4000;
    constexpr double T = 1.0 / 48000.0;
    auto left = noise (length, 3), right = noise (length, 4);
    for (int i = 0; i < 50; ++i)
        left[(size_t) i] = right[(size_t) i] = 0.0f; // silence from rest: the idle voltage
    std::vector<float> control (length), z (length), y (length);
    for (int i = 0; i < length; ++i)
        control[(size_t) i] = (float) (-1.4 + 1.2 * std::sin (0.003 * i));
    OrbelleJfetVectors::computeCurrentScale (control.data(), z.data(), length);
    OrbelleJfetVectors::computeExponentCoefficient (control.data(), y.data(), length);

    bounds::TwoLaneOrbelleStage lanes;
    lanes.reset();
    PlainStage plainLeft, plainRight;
    int mismatches = 0;
    for (size_t i = 0; i < (size_t) length; ++i)
    {
        const bounds::Lanes out = lanes.step (bounds::Lanes { (double) left[i], (double) right[i] }, (double) control[i],
                                              (double) z[i], (double) y[i], T);
        const double l = plainLeft.step (left[i], control[i], z[i], y[i], T);
        const double r = plainRight.step (right[i], control[i], z[i], y[i], T);
        mismatches += (std::memcmp (&out[0], &l, sizeof l) != 0) + (std::memcmp (&out[1], &r, sizeof r) != 0);
    }
    EXPECT_EQ (mismatches, 0);
    EXPECT_GT (plainLeft.positive, 100);
    EXPECT_GT (plainLeft.negative, 100);
    EXPECT_GT (plainLeft.idle, 0);
}
