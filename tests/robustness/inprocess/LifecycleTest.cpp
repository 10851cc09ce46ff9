/*
 * Drives one processor through host lifecycles: prepares at various rates and sizes, releases,
 * layout changes, and blocks sent before any prepare or after a release. It also runs many
 * instances on several threads at once. processNoise is the shared step: it feeds a block of noise
 * through a ProcessorHarness and returns a SampleScan of the output channels. The scans from all
 * steps are merged and checked for clean output and for a peak within the product's outputBound.
 */
#include "common/RobustnessCases.h"
#include "common/SampleScan.h"
#include "inprocess/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Processes n samples of noise on the current layout; returns the output scan.
SampleScan processNoise (ProcessorHarness& h, int n, juce::Random& random)
{
    // Allocates at least one sample, so a request for zero samples still gets real storage.
    juce::AudioBuffer<float> block (h.numChannels(), juce::jmax (1, n));
    // Shrinks to exactly n without reallocating (the last argument), so a zero-length block
    // reaches the processor.
    block.setSize (h.numChannels(), n, false, false, true);
    block.clear();
    // Only the input channels get noise; output channels beyond them stay at the zeros from
    // clear().
    fillNoise (block, h.processor().getTotalNumInputChannels(), n, random);
    h.process (block);
    SampleScan scan;
    // Only output channels are scanned, so leftover input channels of a wider input bus never
    // count.
    scan.add (block, h.processor().getTotalNumOutputChannels(), 0, n);
    return scan;
}
} // namespace

// Hosts prepare, release and change rates in every order, and some keep
// sending blocks after a release.
TEST (Lifecycle, PrepareReleaseAndProcessInRandomOrder)
{
    // A fixed seed, so a failing run and step can be replayed.
    juce::Random random (4242);

    for (int run = 0; run < 6; ++run)
    {
        ProcessorHarness h;
        SampleScan scan;
        bool everPrepared = false;

        for (int step = 0; step < 60; ++step)
        {
            SCOPED_TRACE (testing::Message() << "run " << run << ", step " << step);

            // Six outcomes: cases 0, 1 and 2 each come up one step in six, and processing (3, 4,
            // 5) comes up half the time.
            switch (random.nextInt (6))
            {
                case 0:
                    // A new rate or size, released first or not.
                    if (random.nextBool())
                        h.release();
                    h.prepare (cases::sampleRates[(size_t) random.nextInt ((int) cases::sampleRates.size())],
                               cases::blockSizes[(size_t) 1 + (size_t) random.nextInt ((int) cases::blockSizes.size() - 1)]);
                    everPrepared = true;
                    break;
                case 1:
                    h.release();
                    break;
                case 2:
                    // Only one case-2 step in four changes the layout, and it always releases
                    // first; 1 or 2 inputs, always 2 outputs.
                    if (random.nextInt (4) == 0)
                    {
                        h.release();
                        ASSERT_TRUE (h.setLayout (1 + random.nextInt (2), 2));
                    }
                    break;
                default:
                {
                    // Processing happens whatever the state: released, never prepared or just
                    // re-laid-out.
                    const auto s = processNoise (h, cases::blockSizes[(size_t) random.nextInt ((int) cases::blockSizes.size())], random);

                    // Before the first prepare the rate is unknown: survive it, nothing more.
                    if (everPrepared)
                        scan.add (s);
                    break;
                }
            }
        }

        // Checked once per run, over every scan gathered after the first prepare.
        EXPECT_TRUE (scan.clean()) << "run " << run << ": " << scan;
        EXPECT_LE (scan.peak, h.product().outputBound) << "run " << run;
    }
}

TEST (Lifecycle, RateChangesWithoutReleaseAndBlocksAfterRelease)
{
    juce::Random random (8);
    ProcessorHarness h;
    SampleScan scan;

    h.prepare (44100.0, 512);
    scan.add (processNoise (h, 512, random));
    // Prepared again without a release.
    h.prepare (192000.0, 64);                // no release in between
    scan.add (processNoise (h, 64, random));
    h.prepare (22050.0, 8192);
    scan.add (processNoise (h, 8192, random));
    h.prepare (22050.0, 8192);               // the same again
    // 333 samples, shorter than the 8192 just announced.
    scan.add (processNoise (h, 333, random));
    h.release();
    const auto afterRelease = processNoise (h, 4096, random);
    scan.add (afterRelease);
    // Two releases in a row must be harmless.
    h.release();
    h.release();
    h.prepare (96000.0, 1);
    scan.add (processNoise (h, 1, random));
    // Seven samples after a prepare for one: longer than announced.
    scan.add (processNoise (h, 7, random));

    EXPECT_TRUE (scan.clean()) << scan;
    EXPECT_GT (afterRelease.peak, 1.0e-3f) << "a block after the release was dropped";
    EXPECT_LE (scan.peak, h.product().outputBound);
}

// A block before any prepare: the host broke the rules, the plug-in must
// not crash, and the next prepare brings it back.
TEST (Lifecycle, BlockBeforePrepareIsSurvived)
{
    juce::Random random (9);
    ProcessorHarness h;
    // Output before any prepare, including a zero-length block, is thrown away; only surviving
    // counts.
    processNoise (h, 256, random);
    processNoise (h, 0, random);
    h.prepare (48000.0, 256);
    const auto scan = processNoise (h, 256, random);
    EXPECT_TRUE (scan.clean()) << scan;
}

// Many instances at once, each on its own thread, the same input and
// settings: nothing is shared between them, so all give the same bits.
TEST (Lifecycle, ManyInstancesOnManyThreadsGiveTheSameOutput)
{
    // Thread t runs instances t, t+4 and t+8, so the 4 threads share the 12 instances three each,
    // and no instance is touched by two threads.
    constexpr int numInstances = 12, numThreads = 4, blockSize = 256, numBlocks = 200;
    std::vector<std::unique_ptr<ProcessorHarness>> instances;
    juce::Random random (12);
    ProcessorHarness reference;
    // Used only to draw one random setting, given to every instance.
    const auto values = reference.randomValues (random);

    for (int i = 0; i < numInstances; ++i)
    {
        instances.push_back (std::make_unique<ProcessorHarness>());
        instances.back()->setAll (values);
        instances.back()->prepare (48000.0, blockSize);
    }

    juce::AudioBuffer<float> input (2, blockSize * numBlocks);
    fillNoise (input, 2, input.getNumSamples(), random);
    // One output buffer per instance, filled only by that instance's thread.
    std::vector<juce::AudioBuffer<float>> outputs ((size_t) numInstances, juce::AudioBuffer<float> (2, input.getNumSamples()));
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back ([&, t]
        {
            juce::AudioBuffer<float> block (2, blockSize);

            for (int b = 0; b < numBlocks; ++b)
                for (int i = t; i < numInstances; i += numThreads)
                {
                    for (int ch = 0; ch < 2; ++ch)
                        block.copyFrom (ch, 0, input, ch, b * blockSize, blockSize);

                    instances[(size_t) i]->process (block);

                    for (int ch = 0; ch < 2; ++ch)
                        outputs[(size_t) i].copyFrom (ch, b * blockSize, block, ch, 0, blockSize);
                }
        });

    for (auto& thread : threads)
        thread.join();

    SampleScan scan;
    scan.add (outputs[0], 2, 0, outputs[0].getNumSamples());
    EXPECT_TRUE (scan.clean()) << scan;
    EXPECT_GT (scan.peak, 1.0e-3f);

    for (int i = 1; i < numInstances; ++i)
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (0, std::memcmp (outputs[0].getReadPointer (ch), outputs[(size_t) i].getReadPointer (ch),
                                       sizeof (float) * (size_t) outputs[0].getNumSamples()))
                << "instance " << i << ", channel " << ch;
}
