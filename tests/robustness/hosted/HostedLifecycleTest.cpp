#include "common/RobustnessCases.h"
#include "hosted/HostedTest.h"

#include <thread>

using HostedLifecycle = HostedTest;
using zpedals::host::HostedPlugin;

// Through the wrapper: prepare and release in any order, rates changed with
// and without a release in between, layouts changed, blocks after a release.
TEST_P (HostedLifecycle, PrepareReleaseAndRateChangesInAnyOrder)
{
    juce::Random random (606);
    juce::AudioBuffer<float> block;
    SampleScan scan;
    int prepared = 0;

    for (int step = 0; step < 150; ++step)
    {
        const double rate = cases::sampleRates[(size_t) random.nextInt ((int) cases::sampleRates.size())];
        const int size = cases::blockSizes[1 + (size_t) random.nextInt ((int) cases::blockSizes.size() - 1)];

        switch (random.nextInt (7))
        {
            case 0:
                plugin->prepare (rate, size);  // releases first
                prepared = size;
                break;
            case 1:
                if (plugin->isPrepared())
                {
                    // A new rate with no release in between, as some hosts do.
                    plugin->instance().setRateAndBufferSizeDetails (rate, juce::jmax (prepared, size));
                    plugin->instance().prepareToPlay (rate, juce::jmax (prepared, size));
                    prepared = juce::jmax (prepared, size);
                }
                break;
            case 2:
                plugin->release();
                plugin->release();
                break;
            case 3:
                ASSERT_TRUE (plugin->setChannelLayout (1 + random.nextInt (2), 2));
                break;
            default:
                if (plugin->isPrepared())
                    scan.add (hosted::processNoise (*plugin, block, random.nextInt (prepared + 1), random));
                break;
        }
    }

    EXPECT_TRUE (scan.clean()) << scan;
    EXPECT_LE (scan.peak, product().outputBound);
}

// Through the wrapper, a host that prepares at a rate no host should use:
// every prepare returns, the blocks after it are silent and finite, and a
// prepare at a usable rate afterwards plays.
TEST_P (HostedLifecycle, APrepareAtAnUnusableRateIsSilentUntilAUsableOne)
{
    constexpr int blockSize = 512;
    juce::Random random (808);
    juce::AudioBuffer<float> block;
    plugin->setParameter ("Pedal Bypass", 0.0f);
    plugin->setParameter ("Bypass", 0.0f);

    for (const auto& bad : cases::unusableSampleRates)
    {
        SCOPED_TRACE (bad.name);
        plugin->prepare (bad.rate, blockSize);
        SampleScan silent;
        for (int b = 0; b < 3; ++b)
            silent.add (hosted::processNoise (*plugin, block, blockSize, random));
        EXPECT_TRUE (silent.clean()) << silent;
        EXPECT_EQ (silent.peak, 0.0f);
    }

    plugin->prepare (48000.0, blockSize);
    SampleScan playing;
    for (int b = 0; b < 20; ++b)
        playing.add (hosted::processNoise (*plugin, block, blockSize, random));
    EXPECT_TRUE (playing.clean()) << playing;
    EXPECT_GT (playing.peak, 0.01f);
    EXPECT_LE (playing.peak, product().outputBound);
}

// Every built plug-in loaded several times over at once, each instance on
// one of four audio threads. Instances share nothing, so instances of one
// product given the same input and setting give the same bits.
TEST (ManyInstances, AllBundlesSeveralTimesOverOnFourThreads)
{
    constexpr int perProduct = 4, numThreads = 4, blockSize = 256, numBlocks = 100;
    struct Instance
    {
        size_t product;
        std::unique_ptr<HostedPlugin> plugin;
        juce::AudioBuffer<float> output;
    };

    std::vector<Instance> instances;
    juce::Random random (707);

    for (size_t p = 0; p < builtBundles().size(); ++p)
    {
        std::vector<float> setting;

        for (int k = 0; k < perProduct; ++k)
        {
            auto plugin = loadBundle (builtBundles()[p]);
            ASSERT_NE (plugin, nullptr);

            if (setting.empty())
                setting = hosted::randomValues (*plugin, random);

            hosted::setAll (*plugin, setting);
            plugin->prepare (48000.0, blockSize);
            instances.push_back ({ p, std::move (plugin), juce::AudioBuffer<float> (2, blockSize * numBlocks) });
        }
    }

    juce::AudioBuffer<float> input (2, blockSize * numBlocks);
    fillNoise (input, 2, input.getNumSamples(), random);
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back ([&, t]
        {
            juce::AudioBuffer<float> block (2, blockSize);

            for (int b = 0; b < numBlocks; ++b)
                for (size_t i = (size_t) t; i < instances.size(); i += numThreads)
                {
                    for (int ch = 0; ch < 2; ++ch)
                        block.copyFrom (ch, 0, input, ch, b * blockSize, blockSize);

                    instances[i].plugin->process (block);

                    for (int ch = 0; ch < 2; ++ch)
                        instances[i].output.copyFrom (ch, b * blockSize, block, ch, 0, blockSize);
                }
        });

    for (auto& thread : threads)
        thread.join();

    for (size_t i = 0; i < instances.size(); ++i)
    {
        const auto& first = instances[i - i % perProduct];
        const auto& name = builtBundles()[instances[i].product].name;
        SampleScan scan;
        scan.add (instances[i].output, 2, 0, instances[i].output.getNumSamples());
        EXPECT_TRUE (scan.clean()) << name << ": " << scan;

        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (0, std::memcmp (first.output.getReadPointer (ch), instances[i].output.getReadPointer (ch),
                                       sizeof (float) * (size_t) first.output.getNumSamples()))
                << name << ", instance " << i % perProduct << ", channel " << ch;
    }
}

ZPEDALS_FOR_EACH_BUNDLE (HostedLifecycle);
