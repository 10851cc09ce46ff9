// The fused exponential ratio against the same steps one by one, bit for
// bit, for every kernel this machine runs.

#include "dsp/ZVectorKernels.h"
#include "dsp/ZVector_vDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using ZVector::kernels::Level;

namespace
{
std::vector<Level> levelsOnThisMachine()
{
    std::vector<Level> levels;
    for (Level l : { Level::portable, Level::sse2, Level::avx2 })
        if (ZVector::kernels::available (l))
            levels.push_back (l);
    return levels;
}

// The separate steps, each exponential by the same kernel level.
std::vector<float> stepByStep (Level level, const ZVector::ExponentialRatio& r, std::vector<float> x)
{
    const int n = (int) x.size();
    std::vector<float> numerator (x.size()), denominator (x.size());
    // The offset is added only when it is non-zero.
    if (r.offset != 0.0f)
        ZVector::addScalar (x.data(), r.offset, x.data(), n);
    ZVector::multiplyScalar (x.data(), r.g1, numerator.data(), n);
    ZVector::clip (numerator.data(), -r.limit, r.limit, numerator.data(), n);
    ZVector::kernels::exp (level, numerator.data(), numerator.data(), n);
    ZVector::multiplyScalar (numerator.data(), r.a, numerator.data(), n);
    ZVector::addScalar (numerator.data(), r.b, numerator.data(), n);
    ZVector::multiplyScalar (x.data(), r.g2, denominator.data(), n);
    ZVector::clip (denominator.data(), -r.limit, r.limit, denominator.data(), n);
    ZVector::kernels::exp (level, denominator.data(), denominator.data(), n);
    ZVector::addScalar (denominator.data(), r.d, denominator.data(), n);
    ZVector::divide (numerator.data(), denominator.data(), x.data(), n);
    ZVector::addScalar (x.data(), r.c, x.data(), n);
    return x;
}

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    // memcmp compares representations: NaNs with the same bits match, and +0 and -0 differ. ==
    // would instead reject every NaN and accept ±0 as equal.
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), sizeof (float) * a.size()) == 0;
}

// The normal distribution takes scale as its standard deviation. A given n and seed always give
// the same signal.
std::vector<float> signal (int n, float scale, unsigned seed)
{
    std::mt19937 rng (seed);
    std::normal_distribution<float> normal (0.0f, scale);
    std::vector<float> v ((size_t) n);
    for (auto& x : v)
        x = normal (rng);
    return v;
}

// Three designs whose fields are in the order that ZVector::ExponentialRatio declares them.
const ZVector::ExponentialRatio stages[] = {
    { 0.0f, 0.002027f, -1.699387f, 0.9748273f, -2.167607f, 0.4777365f, 1.780017f, 70.0f },
    { 0.039f, 0.003093f, -1.305264f, 0.5009423f, -2.268147f, 0.5585099f, 1.778089f, 70.0f },
    { 0.0f, 0.059869f, -5.053084f, 4.941823f, -1.552073f, 0.4507014f, 0.489068f, 70.0f },
};
} // namespace

TEST (ExponentialRatio, SameBitsAsTheStepsForEveryKernelAndLength)
{
    for (Level level : levelsOnThisMachine())
        for (const auto& stage : stages)
            for (int n : { 1, 3, 7, 8, 9, 15, 16, 17, 31, 33, 100, 6144 })
                for (float scale : { 0.1f, 3.0f, 60.0f })
                {
                    // The seed is the length, so each length gets its own repeatable signal at
                    // each scale.
                    const auto input = signal (n, scale, (unsigned) n);
                    auto fused = input;
                    ZVector::kernels::exponentialRatio (level, stage, fused.data(), n);
                    EXPECT_TRUE (sameBits (fused, stepByStep (level, stage, input)))
                        << "level " << (int) level << " n " << n << " scale " << scale;
                }
}

TEST (ExponentialRatio, NotANumberAndHugeValuesGoAsInTheSteps)
{
    // NaN, ±3e38 and +infinity are planted at scattered indices of a 40-sample signal. Whatever
    // the steps make of them, the fused result must carry the same bits.
    auto input = signal (40, 1.0f, 9);
    input[3] = std::numeric_limits<float>::quiet_NaN();
    input[20] = 3e38f;
    input[21] = -3e38f;
    input[37] = std::numeric_limits<float>::infinity();
    for (Level level : levelsOnThisMachine())
        for (const auto& stage : stages)
        {
            auto fused = input;
            ZVector::kernels::exponentialRatio (level, stage, fused.data(), (int) fused.size());
            EXPECT_TRUE (sameBits (fused, stepByStep (level, stage, input))) << "level " << (int) level;
        }
}

TEST (ExponentialRatio, PublicEntryUsesThisMachinesKernelAndGuards)
{
    const auto input = signal (100, 2.0f, 4);
    auto viaPublic = input, viaKernel = input;
    ZVector::exponentialRatio (stages[0], viaPublic.data(), 100);
    // The public entry must give the same bits as the kernel at machineLevel().
    ZVector::kernels::exponentialRatio (ZVector::kernels::machineLevel(), stages[0], viaKernel.data(), 100);
    EXPECT_TRUE (sameBits (viaPublic, viaKernel));

    auto untouched = input;
    // A zero or negative count, or a null buffer, must leave the data unchanged.
    ZVector::exponentialRatio (stages[0], untouched.data(), 0);
    ZVector::exponentialRatio (stages[0], untouched.data(), -4);
    ZVector::exponentialRatio (stages[0], nullptr, 10);
    EXPECT_TRUE (sameBits (untouched, input));
}
