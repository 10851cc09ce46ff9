/*
 * Feeds parameter values that no host should send, and feeds parameter changes and state loads
 * from other threads while audio is processed. processBlocks is the audio side of each check:
 * blocks of stereo noise in, one SampleScan of the output returned.
 */
#include "common/RobustnessCases.h"
#include "common/RunMode.h"
#include "common/SampleScan.h"
#include "inprocess/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Each block is refilled with fresh noise, and the returned scan covers every block processed.
SampleScan processBlocks (ProcessorHarness& h, int numBlocks, int blockSize, juce::Random& random)
{
    SampleScan scan;
    juce::AudioBuffer<float> block (2, blockSize);

    for (int b = 0; b < numBlocks; ++b)
    {
        fillNoise (block, 2, blockSize, random);
        h.process (block);
        scan.add (block, 2, 0, blockSize);
    }

    return scan;
}
} // namespace

// Values outside 0..1 and NaN, as a host's automation sends them (through
// the parameter) and as the parameter tree hands them to the processor's
// listener. The sound must stay finite throughout, and a good value
// afterwards must take over.
TEST (ParameterValues, OutOfRangeAndNaNKeepTheOutputFinite)
{
    juce::Random random (3);

    // A throwaway harness, only to count the parameters.
    for (int p = 0; p < ProcessorHarness().parameters().size(); ++p)
        for (const float bad : cases::badParameterValues)
        {
            ProcessorHarness h;
            h.prepare (48000.0, 128);
            // The ID is needed to call the listener directly; a parameter without one fails the
            // test.
            const auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (h.parameters()[p]);
            ASSERT_NE (withId, nullptr);
            SCOPED_TRACE (testing::Message() << withId->getParameterID() << " = " << bad);

            processBlocks (h, 4, 128, random);
            // Through the parameter, as host automation would send it.
            h.set (p, bad);
            const auto during = processBlocks (h, 8, 128, random);
            // Straight to the listener, bypassing whatever the parameter does with the value.
            h.processor().parameterChanged (withId->getParameterID(), bad);
            const auto direct = processBlocks (h, 8, 128, random);
            h.set (p, random.nextFloat());
            // The listener gets the parameter's stored value, so both routes agree on the good
            // value.
            h.processor().parameterChanged (withId->getParameterID(), h.parameters()[p]->getValue());
            const auto after = processBlocks (h, 40, 128, random);

            EXPECT_TRUE (during.clean()) << "set through the parameter: " << during;
            EXPECT_TRUE (direct.clean()) << "handed to the listener: " << direct;
            EXPECT_TRUE (after.clean()) << "after a good value: " << after;
            EXPECT_LE (after.peak, h.product().outputBound);
            // At least one phase must have made sound, so the clean checks are not passing on
            // silence alone.
            EXPECT_GT (after.peak + during.peak + direct.peak, 0.0f);
        }
}

// A host automates from its own thread and loads state on another while the
// audio thread processes. Run under ThreadSanitizer by scripts/tsan.sh.
TEST (ParameterValues, AutomationAndStateFromOtherThreadsWhileProcessing)
{
    ProcessorHarness h;
    h.prepare (48000.0, 256);
    juce::Random seeds (17);
    // Each lambda runs at once, storing the state of a different random setting; h is left at
    // stateB's setting.
    const auto stateA = [&] { h.setAll (h.randomValues (seeds)); return h.state(); }();
    const auto stateB = [&] { h.setAll (h.randomValues (seeds)); return h.state(); }();

    std::atomic<bool> running { true };
    const int numParameters = h.parameters().size();

    std::thread automation ([&]
    {
        juce::Random random (1);

        while (running.load())
            h.set (random.nextInt (numParameters), random.nextFloat());
    });

    std::thread states ([&]
    {
        for (int i = 0; running.load(); ++i)
        {
            h.setState (i % 2 == 0 ? stateA : stateB);
            juce::MemoryBlock saved;
            h.processor().getStateInformation (saved);
            std::this_thread::yield();
        }
    });

    juce::Random random (2);
    // 2000 or 20000 blocks, depending on the run mode.
    const int numBlocks = runMode::pick (2000, 20000);
    const auto scan = processBlocks (h, numBlocks, 256, random);
    // The other threads stop only after the audio thread finishes, and both are joined before the
    // checks.
    running.store (false);
    automation.join();
    states.join();

    EXPECT_TRUE (scan.clean()) << scan;
    EXPECT_LE (scan.peak, h.product().outputBound);
}
