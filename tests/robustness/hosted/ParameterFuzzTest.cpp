#include "common/RobustnessCases.h"
#include "common/RunMode.h"
#include "hosted/HostedTest.h"

#include <atomic>
#include <thread>

using ParameterFuzz = HostedTest;
using zpedals::host::HostedPlugin;

namespace
{
constexpr int step = 32;
} // namespace

// Every parameter (the wrapper's own bypass included) takes a new random
// value every 32 samples, as dense host automation delivers it.
TEST_P (ParameterFuzz, EveryParameterRandomEvery32Samples)
{
    juce::Random random (32);
    const int numParameters = plugin->instance().getParameters().size();
    SampleScan scan;

    for (const double rate : { 44100.0, 96000.0 })
    {
        plugin->prepare (rate, 512);
        juce::AudioBuffer<float> block;
        const int numBlocks = runMode::pick (3, 30) * (int) rate / step;

        for (int b = 0; b < numBlocks; ++b)
        {
            for (int p = 0; p < numParameters; ++p)
                plugin->instance().getParameters()[p]->setValue (
                    hosted::isSwitch (*plugin, p) ? (float) random.nextInt (2) : random.nextFloat());

            scan.add (hosted::processNoise (*plugin, block, step, random));
        }
    }

    EXPECT_TRUE (scan.clean()) << scan;
    EXPECT_LE (scan.peak, product().outputBound);
    std::cout << "  " << product().name << ": peak under random automation " << scan.peak << "\n";
}

// Hosts send what they like: values below 0 and above 1, infinities and NaN,
// mixed with ordinary automation. The output stays finite and bounded, and
// once the host sends good values the plug-in follows them.
TEST_P (ParameterFuzz, ValuesOutsideTheRangeAndNaN)
{
    juce::Random random (33);
    const int numParameters = plugin->instance().getParameters().size();
    plugin->prepare (48000.0, 256);
    juce::AudioBuffer<float> block;
    SampleScan scan;

    for (int round = 0; round < 40; ++round)
    {
        for (int b = 0; b < 50; ++b)
        {
            const int p = random.nextInt (numParameters);
            const float value = random.nextBool()
                                    ? cases::badParameterValues[(size_t) random.nextInt ((int) cases::badParameterValues.size())]
                                    : random.nextFloat();
            plugin->instance().getParameters()[p]->setValue (value);
            scan.add (hosted::processNoise (*plugin, block, step, random));
        }

        // Good values everywhere; the plug-in holds them.
        const auto good = hosted::randomValues (*plugin, random);
        hosted::setAll (*plugin, good);
        scan.add (hosted::processNoise (*plugin, block, step, random));
        const auto held = hosted::values (*plugin);

        for (size_t p = 0; p < good.size(); ++p)
            ASSERT_NEAR (held[p], good[p], 1.0e-6f) << "round " << round << ", parameter " << p;
    }

    EXPECT_TRUE (scan.clean()) << scan;
    EXPECT_LE (scan.peak, product().outputBound);
}

// Automation from a second thread while the audio thread processes and the
// message thread runs the plug-in's controller. Run under ThreadSanitizer by
// scripts/tsan.sh.
TEST_P (ParameterFuzz, AutomationFromASecondThreadWhileProcessing)
{
    plugin->prepare (48000.0, 256);
    std::atomic<bool> running { true };
    std::atomic<long> blocks { 0 };
    SampleScan scan;

    std::thread audio ([&]
    {
        juce::Random random (1);
        juce::AudioBuffer<float> block;

        while (running.load())
        {
            scan.add (hosted::processNoise (*plugin, block, 256, random));
            ++blocks;
        }
    });

    std::thread automation ([&]
    {
        juce::Random random (2);
        const int numParameters = plugin->instance().getParameters().size();

        while (running.load())
        {
            const int p = random.nextInt (numParameters);
            plugin->instance().getParameters()[p]->setValue (
                hosted::isSwitch (*plugin, p) ? (float) random.nextInt (2) : random.nextFloat());
        }
    });

    zpedals::host::pumpMessages (runMode::pick (1500, 15000));
    running.store (false);
    audio.join();
    automation.join();

    EXPECT_GT (blocks.load(), 10);
    EXPECT_TRUE (scan.clean()) << scan;
    EXPECT_LE (scan.peak, product().outputBound);
}

ZPEDALS_FOR_EACH_BUNDLE (ParameterFuzz);
