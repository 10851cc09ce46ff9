#include "common/RunMode.h"
#include "hosted/HostedTest.h"

#include <atomic>
#include <chrono>
#include <thread>

using EditorUnderLoad = HostedTest;
using namespace zpedals::host;

// The editor opened and closed over and over on the message thread while the
// audio thread processes and another thread loads states and automates, as
// a host does when a project is reopened during playback.
TEST_P (EditorUnderLoad, OpenAndCloseWhileAudioRunsAndStatesLoad)
{
    juce::Random random (808);
    plugin->prepare (48000.0, 256);
    hosted::setAll (*plugin, hosted::randomValues (*plugin, random));
    const auto stateA = plugin->getState();
    hosted::setAll (*plugin, hosted::randomValues (*plugin, random));
    const auto stateB = plugin->getState();

    std::atomic<bool> running { true };
    std::atomic<long> blocks { 0 }, loads { 0 };
    std::atomic<bool> statesDone { false };
    SampleScan scan;

    std::thread audio ([&]
    {
        juce::Random noise (1);
        juce::AudioBuffer<float> block;

        while (running.load())
        {
            scan.add (hosted::processNoise (*plugin, block, 256, noise));
            ++blocks;
        }
    });

    // JUCE's host takes the message manager's lock for a state: this thread
    // waits for the message loop that the editor keeps running.
    std::thread states ([&]
    {
        juce::Random values (2);

        while (running.load())
        {
            plugin->setState (loads % 2 == 0 ? stateA : stateB);
            plugin->setParameter ("Input Level", values.nextFloat());
            ++loads;
            // Back-to-back loads would hold the message loop for good.
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }

        statesDone.store (true);
    });

    const int openings = runMode::pick (4, 20);

    // With the meters moving and the knobs jumping between two states the
    // picture never settles: the window only has to come up and be painted
    // for a while before it is closed again.
    for (int i = 0; i < openings; ++i)
    {
        EditorWindow window (*plugin);
        ASSERT_TRUE (window.hasEditor());
        EXPECT_TRUE (pumpUntil ([&] { return window.editor()->isShowing(); }, 20000)) << "opening " << i;
        window.settle (300);
    }

    pumpMessages (200);
    running.store (false);
    audio.join();

    // The state thread may be waiting for the message loop.
    EXPECT_TRUE (pumpUntil ([&] { return statesDone.load(); }, 20000));
    states.join();

    EXPECT_GT (blocks.load(), 10);
    EXPECT_GT (loads.load(), 2);
    EXPECT_TRUE (scan.clean()) << scan;
    EXPECT_LE (scan.peak, product().outputBound);
}

ZPEDALS_FOR_EACH_BUNDLE (EditorUnderLoad);
