#include <cmath>

#include "AudioChecks.h"
#include "ProductTest.h"

using namespace zpedals::host;

// Product x sample rate x block size.
using RateAndBlock = std::tuple<BuiltProduct, double, int>;

class NoiseAndSilenceTest : public testing::TestWithParam<RateAndBlock>
{
};

// Right after prepare, silence in; then noise; then silence again. The
// output must stay clean throughout, start without a thump (the pedals warm
// up while preparing) and come back to rest with no constant left over.
TEST_P (NoiseAndSilenceTest, OutputStaysFiniteStartsQuietAndSettlesToZero)
{
    const auto& [product, rate, blockSize] = GetParam();
    auto plugin = loadProduct (product);
    ASSERT_NE (plugin, nullptr);

    const int leadIn = (int) (0.25 * rate), noiseLength = (int) (0.5 * rate), tail = (int) (0.5 * rate);
    const auto silence1 = generateSignal (SignalSpec::parse ("silence"), rate, leadIn, 2);
    const auto noise = generateSignal (SignalSpec::parse ("noise:0.5"), rate, noiseLength, 2);
    const auto silence2 = generateSignal (SignalSpec::parse ("silence"), rate, tail, 2);
    const auto input = joined ({ &silence1, &noise, &silence2 });

    RenderSettings settings;
    settings.sampleRate = rate;
    settings.blocks = BlockSchedule::fixed (blockSize);
    const auto result = render (*plugin, input, settings);
    ASSERT_TRUE (result.error.isEmpty()) << result.error;
    const auto& out = result.output;

    const auto bad = countBadSamples (out, 0, out.getNumSamples());
    EXPECT_EQ (bad.nonFinite, 0);
    EXPECT_EQ (bad.subnormal, 0);

    const int settledStart = out.getNumSamples() - (int) (0.05 * rate);

    for (int ch = 0; ch < out.getNumChannels(); ++ch)
    {
        SCOPED_TRACE ("channel " + std::to_string (ch));
        // No thump: below -80 dBFS while silence comes in after the warm-up.
        EXPECT_LT (peakOf (out, ch, 0, leadIn), 1.0e-4f);
        // The noise came through, without a constant riding on it.
        const auto noiseRms = rmsOf (out, ch, leadIn, noiseLength);
        EXPECT_GT (noiseRms, 1.0e-3);
        EXPECT_LT (std::abs (meanOf (out, ch, leadIn + noiseLength / 2, noiseLength / 2)), 0.02 * noiseRms);
        // Back at rest: no constant offset (below -80 dBFS) once the input is silent.
        EXPECT_LT (std::abs (meanOf (out, ch, settledStart, out.getNumSamples() - settledStart)), 1.0e-4);
    }
}

INSTANTIATE_TEST_SUITE_P (Built, NoiseAndSilenceTest,
                          testing::Combine (testing::ValuesIn (builtProducts()),
                                            testing::Values (44100.0, 48000.0, 96000.0, 192000.0),
                                            testing::Values (1, 7, 64, 512, 4096)),
                          [] (const auto& info)
                          {
                              return productName (std::get<0> (info.param)) + "_"
                                   + std::to_string ((int) std::get<1> (info.param)) + "Hz_block"
                                   + std::to_string (std::get<2> (info.param));
                          });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST (NoiseAndSilenceTest);
