/*
 * Renders the same seeded noise through two separately loaded instances of one bundle and requires
 * bit-identical output. Each render uses the same seeded automation and the same seeded random
 * block schedule. Both renders must finish without error and give the same length. The first
 * output must also be clean and audible.
 */
#include "hosted/HostedTest.h"

using Determinism = HostedTest;
using namespace zpedals::host;

// The same input, the same automation and the same block sizes (random,
// empty ones included) give the same bits in two fresh instances.
TEST_P (Determinism, FreshInstancesGiveIdenticalBits)
{
    juce::AudioBuffer<float> input (2, 48000 * 2);
    juce::Random noise (11);
    fillNoise (input, 2, input.getNumSamples(), noise);

    auto run = [&] (HostedPlugin& p)
    {
        // Seeded inside the lambda so each run replays the same automation draws; one shared
        // generator would give the second instance different automation.
        juce::Random automation (12);
        RenderSettings settings;
        settings.blocks = BlockSchedule::random (0, 4096, 13);
        settings.beforeBlock = [&] (int, int, int)
        {
            // One draw in four, on average, changes one parameter before a block.
            if (automation.nextInt (4) == 0)
            {
                const int index = automation.nextInt (p.instance().getParameters().size());
                p.instance().getParameters()[index]->setValue (
                    hosted::isSwitch (p, index) ? (float) automation.nextInt (2) : automation.nextFloat());
            }
        };
        return render (p, input, settings);
    };

    auto second = loadAnother();
    ASSERT_NE (second, nullptr);
    const auto a = run (*plugin);
    const auto b = run (*second);
    ASSERT_TRUE (a.error.isEmpty() && b.error.isEmpty());
    ASSERT_EQ (a.output.getNumSamples(), b.output.getNumSamples());

    SampleScan scan;
    scan.add (a.output, 2, 0, a.output.getNumSamples());
    EXPECT_TRUE (scan.clean()) << scan;
    // An audible peak keeps two silent outputs from passing the comparison trivially.
    EXPECT_GT (scan.peak, 0.01f);

    // memcmp compares raw bits, so +0 against -0 or differing NaN payloads also count as a
    // mismatch.
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (0, std::memcmp (a.output.getReadPointer (ch), b.output.getReadPointer (ch),
                                   sizeof (float) * (size_t) a.output.getNumSamples()))
            << "channel " << ch;
}

ZPEDALS_FOR_EACH_BUNDLE (Determinism);
