#include "common/RobustnessCases.h"
#include "common/SampleScan.h"
#include "inprocess/ProcessorHarness.h"
#include "inprocess/realtime/BlockingCallProbe.h"
#include "tests/core/RealtimeProbe.h"

#include <gtest/gtest.h>

namespace
{
struct Tally
{
    long allocations = 0, releases = 0, locks = 0, blockingCalls = 0;
    const char* firstBlockingCall = nullptr;
};

// Both probes around one call on this thread.
template <typename Body>
void watched (Tally& tally, Body&& body)
{
    RealtimeProbe::arm();
    BlockingCallProbe::arm();
    body();
    const long blocking = BlockingCallProbe::disarm();
    const auto counts = RealtimeProbe::disarm();

    tally.allocations += counts.allocations;
    tally.releases += counts.releases;
    tally.locks += counts.locks;

    if (blocking > 0 && tally.firstBlockingCall == nullptr)
        tally.firstBlockingCall = BlockingCallProbe::firstCall();

    tally.blockingCalls += blocking;
}
} // namespace

// Within the prepared size, processBlock and the parameter listener (which a
// host's automation may call on the audio thread) neither allocate nor lock
// nor make a blocking call: for every layout, at low and high rates, with
// every block size up to the prepared one, with knobs, switches, levels and
// the bypass moving between blocks.
TEST (Realtime, PreparedBlocksAllocateNothingLockNothingAndNeverBlock)
{
    BlockingCallProbe::resolve();
    const double rates[] = { 22050.0, 48000.0, 192000.0, 384000.0 };
    juce::Random random (64);

    for (const double rate : rates)
        for (const auto layout : cases::acceptedLayouts)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, " << layout.inputs << " in, " << layout.outputs << " out");
            ProcessorHarness h;
            ASSERT_TRUE (h.setLayout (layout.inputs, layout.outputs));
            h.prepare (rate, cases::largestBlock);

            // Everything a block may need is made before the probes arm.
            juce::AudioBuffer<float> block (h.numChannels(), cases::largestBlock);
            std::vector<juce::String> ids;
            std::vector<float> next;

            for (auto* p : h.parameters())
                ids.push_back (dynamic_cast<juce::AudioProcessorParameterWithID*> (p)->getParameterID());

            Tally tally;
            int processed = 0;

            for (int round = 0; round < 3; ++round)
                for (const int n : cases::blockSizes)
                {
                    block.setSize (h.numChannels(), n, false, false, true);
                    block.clear();
                    fillNoise (block, layout.inputs, n, random);
                    next = h.randomValues (random);

                    watched (tally, [&]
                    {
                        for (size_t p = 0; p < ids.size(); ++p)
                            if (random.nextInt (3) == 0)
                                h.processor().parameterChanged (ids[p], next[p]);

                        h.process (block);
                    });

                    ++processed;
                }

            EXPECT_EQ (tally.allocations, 0);
            EXPECT_EQ (tally.releases, 0);
            EXPECT_EQ (tally.locks, 0);
            EXPECT_EQ (tally.blockingCalls, 0) << "first: " << (tally.firstBlockingCall != nullptr ? tally.firstBlockingCall : "");
            EXPECT_EQ (processed, 3 * (int) cases::blockSizes.size());
        }
}

// The probes see what they claim to see: a block longer than the prepared
// size reallocates, and flushing the console counts as a blocking call.
TEST (Realtime, ProbesSeeAllocationsAndBlockingCalls)
{
    BlockingCallProbe::resolve();
    ProcessorHarness h;
    h.prepare (48000.0, 64);
    juce::AudioBuffer<float> longer (2, 65);
    longer.clear();

    Tally tally;
    watched (tally, [&] { h.process (longer); });
    EXPECT_GT (tally.allocations, 0);

    Tally printing;
    watched (printing, [] { std::fflush (stdout); });
    EXPECT_EQ (printing.blockingCalls, 1);
}
