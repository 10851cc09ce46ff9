/*
 * Drives the plugin processor through ProcessorFixture, whose fake pedals record what they
 * receive, to pin the audio path: input level gain, then the pedals (skipped while bypassed), then
 * output level gain. Peak meters are read after each gain. Both gains are linear in their level,
 * 1.5 × input and 8/3 × output, so the default 0.5 gives 0.75 and 1.3333334. A level change ramps
 * across one block, flush-to-zero is set only while the block runs, and the bus layout decides
 * which pedals are prepared and run.
 */
#include "core/ScopedFlushToZero.h"
#include "tests/core/ProcessorFixture.h"

#include <cmath>

using TestProduct::Variant;

namespace
{
void prepare (ProcessorFixture& f, double rate, int blockSize)
{
    f.proc().setRateAndBufferSizeDetails (rate, blockSize);
    f.proc().prepareToPlay (rate, blockSize);
}

// Sets both level parameters and lets one block apply them, so the next block runs at constant gain.
void settleLevels (ProcessorFixture& f, float in, float out)
{
    f.setParameter ("inlevel", in);
    f.setParameter ("outlevel", out);
    f.process (2, 16, 0.0f);
}
} // namespace

TEST (AudioPath, SteadyLevelsGiveConstantGains)
{
    struct Case { float in, out, inGain, outGain; };
    // Each expected gain follows the linear rule: level 0.5 gives 0.75 in and 1.3333334 out, 1.0
    // gives 1.5 and 2.6666667, and 0 silences that stage.
    const Case cases[] = {
        { 0.5f, 0.5f, 0.75f, 1.3333334f },
        { 1.0f, 1.0f, 1.5f, 2.6666667f },
        { 0.0f, 1.0f, 0.0f, 2.6666667f },
        { 1.0f, 0.0f, 1.5f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.in << " / " << c.out);
        ProcessorFixture f;
        prepare (f, 48000.0, 64);
        settleLevels (f, c.in, c.out);
        const auto out = f.process (2, 32, 0.5f);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 32; ++i)
            {
                // The pedal sees only the input gain. The output also carries the output gain,
                // since the fake pedal here leaves samples unchanged.
                EXPECT_EQ (f.pedal (ch).received[i], 0.5f * c.inGain);
                EXPECT_EQ (out.getSample (ch, i), 0.5f * c.inGain * c.outGain);
            }
    }
}

TEST (AudioPath, LevelChangeRampsOverOneBlock)
{
    ProcessorFixture f;
    prepare (f, 48000.0, 4);
    f.setParameter ("inlevel", 1.0f);
    f.setParameter ("outlevel", 1.0f);

    auto out = f.process (2, 4, 1.0f);
    // With a 4-sample block the applied level starts at the old 0.5 and steps by (1.0 − 0.5) / 4 =
    // 0.125. That gives 0.5, 0.625, 0.75 and 0.875, each times 1.5 for the input gain.
    const float inGains[] = { 0.75f, 0.9375f, 1.125f, 1.3125f };
    // The output gain ramps on the same steps times 8/3. Products of two ramps are compared within
    // 1e-6 rather than bit for bit.
    const double outGains[] = { 8.0 / 3 * 0.5, 8.0 / 3 * 0.625, 8.0 / 3 * 0.75, 8.0 / 3 * 0.875 };

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (f.pedal (ch).received[i], inGains[i]);
            EXPECT_NEAR (out.getSample (ch, i), inGains[i] * outGains[i], 1e-6);
        }

    // The target is only reached from the next block, where every sample gets 1.5 and 8/3.
    out = f.process (2, 4, 1.0f);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (f.pedal (0).received[i], 1.5f);
        EXPECT_EQ (out.getSample (0, i), 1.5f * 2.6666667f);
    }
}

TEST (AudioPath, BypassSkipsPedalsButKeepsLevelsAndMeters)
{
    ProcessorFixture f;
    prepare (f, 48000.0, 16);
    // A pedal gain of 2 shows in the output whether the pedals ran.
    f.pedal (0).gain = 2.0f;
    f.pedal (1).gain = 2.0f;

    f.setParameter ("pbypass", 1.0f);
    auto out = f.process (2, 16, 0.5f);
    EXPECT_EQ (f.pedal (0).processCalls, 0);
    EXPECT_EQ (f.pedal (1).processCalls, 0);
    // Bypassed, both level gains still apply (0.5 × 0.75 × 4/3) but no pedal is called. The input
    // peak is taken after the input gain and the output peak after the output gain.
    EXPECT_EQ (out.getSample (1, 7), 0.5f * 0.75f * 1.3333334f);
    EXPECT_EQ (f.proc().inputPeak[1].exchange (0.0f), 0.5f * 0.75f);
    EXPECT_EQ (f.proc().outputPeak[1].exchange (0.0f), 0.5f * 0.75f * 1.3333334f);

    f.setParameter ("pbypass", 0.0f);
    out = f.process (2, 16, 0.5f);
    EXPECT_EQ (f.pedal (1).processCalls, 1);
    // Unbypassed, the pedal's factor of 2 sits between the two level gains.
    EXPECT_EQ (out.getSample (1, 7), 0.5f * 0.75f * 2.0f * 1.3333334f);
}

TEST (AudioPath, PeaksOnlyRiseUntilTaken)
{
    ProcessorFixture f;
    prepare (f, 48000.0, 16);
    auto& peak = f.proc().inputPeak[0];

    f.process (2, 16, 0.8f);
    f.process (2, 16, -0.4f);
    EXPECT_EQ (peak.exchange (0.0f), 0.8f * 0.75f);   // magnitude, highest since last taken
    f.process (2, 16, -0.4f);
    // The exchange restarts the peak from zero, so this block's 0.4 × 0.75 = 0.3 is reported, not
    // the earlier 0.6.
    EXPECT_EQ (peak.exchange (0.0f), 0.4f * 0.75f);
    EXPECT_EQ (peak.load(), 0.0f);
}

TEST (AudioPath, ZeroSampleBlockDoesNothingAndRestoresTheFloatingPointMode)
{
    ProcessorFixture f;
    prepare (f, 48000.0, 4);
    const auto before = ScopedFlushToZero::currentMode();
    // The flush bits are cleared first, so any mode change left behind by the empty block would
    // show up.
    ScopedFlushToZero::setMode (before & ~ScopedFlushToZero::Mode (ScopedFlushToZero::flushBits));
    const auto cleared = ScopedFlushToZero::currentMode();

    f.setParameter ("inlevel", 1.0f);
    // A zero-length block leaves the mode, the pedals, the meters and the applied levels as they
    // were.
    f.process (2, 0, 1.0f);
    EXPECT_EQ (ScopedFlushToZero::currentMode(), cleared);
    EXPECT_EQ (f.pedal (0).processCalls, 0);
    EXPECT_EQ (f.proc().inputPeak[0].load(), 0.0f);

    // The applied level stayed at 0.5, so the next real block still ramps from it.
    f.process (2, 4, 1.0f);
    EXPECT_EQ (f.pedal (0).received[0], 0.75f);
    EXPECT_EQ (f.pedal (0).received[3], 1.3125f);
    EXPECT_EQ (ScopedFlushToZero::currentMode(), cleared);

    ScopedFlushToZero::setMode (before);
}

#if ZPEDALS_FTZ_SSE || ZPEDALS_FTZ_AARCH64
TEST (AudioPath, PedalsRunWithDenormalsFlushed)
{
    ProcessorFixture f;
    prepare (f, 48000.0, 8);
    const auto before = ScopedFlushToZero::currentMode();
    ScopedFlushToZero::setMode (before & ~ScopedFlushToZero::Mode (ScopedFlushToZero::flushBits));

    f.process (2, 8, 1.0f);
    // The fake pedal records the mode it ran under. The flush bits were set during processing and
    // were clear again afterwards.
    EXPECT_EQ (f.pedal (0).controlMode & ScopedFlushToZero::flushBits, ScopedFlushToZero::flushBits);
    EXPECT_EQ (ScopedFlushToZero::currentMode() & ScopedFlushToZero::flushBits, 0u);

    ScopedFlushToZero::setMode (before);
}
#endif

TEST (AudioPath, MonoInStereoOutUsesOnlyTheFirstPedal)
{
    ProcessorFixture f;
    ASSERT_TRUE (f.proc().setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() } }));
    prepare (f, 48000.0, 32);

    auto buffer = ProcessorFixture::constantBlock (2, 32, 0.5f);
    // Channel 1 is set to 7.0 so the checks below prove the output-only channel is cleared, not
    // passed through.
    buffer.applyGain (1, 0, 32, 14.0f); // whatever the host left in the output-only channel
    f.proc().processBlock (buffer, f.midi);

    EXPECT_EQ (f.pedal (0).prepareCalls, 1);
    EXPECT_EQ (f.pedal (0).processCalls, 1);
    EXPECT_EQ (f.pedal (1).prepareCalls, 0);
    EXPECT_EQ (f.pedal (1).processCalls, 0);
    EXPECT_EQ (buffer.getSample (0, 31), 0.5f * 0.75f * 1.3333334f);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 32), 0.0f);
    EXPECT_EQ (f.proc().inputPeak[1].load(), 0.0f);
    EXPECT_EQ (f.proc().outputPeak[1].load(), 0.0f);
}

TEST (AudioPath, PrepareHandsPedalsTheirBuffersAndMirrors)
{
    for (auto variant : { Variant::pedalWithButton, Variant::withCoreProcessor })
    {
        ProcessorFixture f (variant);
        // A slider change made before prepare must already be in the pedals' mirrors when they are
        // prepared.
        f.proc().parameterChanged ("pslider1", 0.2f);
        prepare (f, 44100.0, 512);

        for (int ch = 0; ch < 2; ++ch)
        {
            auto& pedal = f.pedal (ch);
            EXPECT_EQ (pedal.prepareCalls, 1);
            EXPECT_EQ (pedal.preparedBlockSize, 512);
            EXPECT_EQ (pedal.preparedRate, 44100.0);
            EXPECT_TRUE (pedal.workBuffersFit);
            EXPECT_TRUE (pedal.lastButtonPointerValid);
            EXPECT_FALSE (pedal.lastButton);
            EXPECT_EQ (pedal.lastSliders[1], 0.2f);
        }

        // After a block of the prepared size, the second pedal still finds its work buffers big
        // enough and sees the prepared rate.
        f.process (2, 512, 0.1f);
        EXPECT_TRUE (f.pedal (1).workBuffersFit);
        EXPECT_EQ (f.pedal (1).lastSampleRate, 44100.0);
        EXPECT_TRUE (f.pedal (1).lastHighQuality);
    }
}

TEST (AudioPath, BlocksLongerThanPreparedOrAfterReleaseReallocateFirst)
{
    // A prepared value of 0 means prepareToPlay is never called. With release set,
    // releaseResources follows the prepare.
    struct Case { const char* name; int prepared; bool release; int block; };
    const Case cases[] = {
        { "longer than prepared", 64, false, 1000 },
        { "after release", 128, true, 32 },
        { "never prepared", 0, false, 48 },
    };

    for (auto variant : { Variant::pedalWithButton, Variant::withCoreProcessor })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            ProcessorFixture f (variant);

            if (c.prepared > 0)
                prepare (f, 48000.0, c.prepared);

            if (c.release)
                f.proc().releaseResources();

            const auto out = f.process (2, c.block, 1.0f);
            auto& pedal = f.pedal (1);
            EXPECT_EQ (pedal.lastNumSamples, c.block);
            EXPECT_TRUE (pedal.workBuffersFit);
            // The processor grows the buffers without calling the pedal's prepare, so in the
            // never-prepared case prepareCalls stays 0.
            EXPECT_EQ (pedal.prepareCalls, c.prepared > 0 ? 1 : 0);
            // The last sample carries the constant default gain 0.75, which shows the grown block
            // was processed to its end.
            EXPECT_EQ (pedal.received[c.block - 1], 0.75f);
            EXPECT_EQ (out.getSample (1, c.block - 1), 0.75f * 1.3333334f);
        }
}

TEST (AudioPath, AcceptsAnyLayoutWithAtMostTwoInputs)
{
    using Set = juce::AudioChannelSet;
    struct Case { Set in, out; bool accepted; };
    // An input with at most two channels, including disabled and discrete ones, is accepted with
    // any output. Three or more input channels are refused.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::disabled(), Set::stereo(), true },
        { Set::stereo(), Set::disabled(), true },
        { Set::stereo(), Set::mono(), true },
        { Set::stereo(), Set::createLCR(), true },
        { Set::mono(), Set::quadraphonic(), true },
        { Set::discreteChannels (2), Set::discreteChannels (2), true },
        { Set::discreteChannels (1), Set::create5point1(), true },
        { Set::createLCR(), Set::stereo(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::discreteChannels (3), Set::mono(), false },
    };

    ProcessorFixture f;

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (f.proc().checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

// Two inputs into one output: both pedals still run, and the second input's
// channel (which the host does not read back) never spills into the first.
TEST (AudioPath, StereoInMonoOutRunsBothPedals)
{
    ProcessorFixture f;
    ASSERT_TRUE (f.proc().setBusesLayout ({ { juce::AudioChannelSet::stereo() }, { juce::AudioChannelSet::mono() } }));
    prepare (f, 48000.0, 32);

    auto buffer = ProcessorFixture::constantBlock (2, 32, 0.5f);
    // Channel 1 is halved to 0.25, so any spill into channel 0 would move it off its expected
    // value.
    buffer.applyGain (1, 0, 32, 0.5f);
    f.proc().processBlock (buffer, f.midi);

    EXPECT_EQ (f.pedal (0).processCalls, 1);
    EXPECT_EQ (f.pedal (1).processCalls, 1);
    // 0.5 × 0.75 × 4/3 = 0.5 is channel 0's own path alone.
    EXPECT_EQ (buffer.getSample (0, 31), 0.5f * 0.75f * 1.3333334f);
    EXPECT_GT (f.proc().inputPeak[1].load(), 0.0f);
}

TEST (AudioPath, DisabledInputBusClearsTheOutput)
{
    ProcessorFixture f (Variant::withCoreProcessor);
    ASSERT_TRUE (f.proc().setBusesLayout ({ { juce::AudioChannelSet::disabled() }, { juce::AudioChannelSet::stereo() } }));
    prepare (f, 48000.0, 16);

    const auto out = f.process (2, 16, 0.9f);
    // With no input channels the output is cleared and no pedal runs.
    EXPECT_EQ (out.getMagnitude (0, 16), 0.0f);
    EXPECT_EQ (f.pedal (0).processCalls, 0);
    EXPECT_EQ (TestProduct::core()->processCalls, 1); // the core runs without input channels too
}

TEST (CoreProcessor, RunsOncePerBlockBeforeThePedalsAlsoWhileBypassed)
{
    ProcessorFixture f (Variant::withCoreProcessor);
    auto* core = TestProduct::core();
    ASSERT_NE (core, nullptr);
    EXPECT_EQ (f.proc().coreProcessor.get(), core);

    prepare (f, 48000.0, 64);
    const auto& log = TestProduct::log();
    // Prepare logs three events, the core's first and then a pedal's.
    ASSERT_EQ (log.count, 3);
    EXPECT_EQ (log.entries[0].event, TestProduct::Event::corePrepared);
    EXPECT_EQ (log.entries[1].event, TestProduct::Event::pedalPrepared);

    TestProduct::log().clear();
    f.proc().parameterChanged ("pslider3", 0.75f);
    f.process (2, 64, 0.1f);
    ASSERT_EQ (log.count, 3);
    EXPECT_EQ (log.entries[0].event, TestProduct::Event::coreProcessed);
    EXPECT_EQ (core->lastSliders[3], 0.75f);
    EXPECT_FALSE (core->lastButton);
    // Both pedals read this block's control signal from buffer 1.
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_EQ (f.pedal (ch).controlFirst, 1.0f);
        EXPECT_EQ (f.pedal (ch).controlLast, 1.0f);
        EXPECT_TRUE (f.pedal (ch).lastButtonPointerValid);
        EXPECT_FALSE (f.pedal (ch).lastButton);
    }

    f.setParameter ("pbypass", 1.0f);
    f.process (2, 64, 0.1f);
    // The empty block adds no core call, so the count is 2: one normal block and one bypassed
    // block.
    f.process (2, 0, 0.1f);
    EXPECT_EQ (core->processCalls, 2);
    EXPECT_TRUE (core->lastBypass);
    EXPECT_EQ (f.pedal (0).processCalls, 1);

    f.setParameter ("pbypass", 0.0f);
    f.process (2, 100, 0.1f); // longer than prepared: buffers grow before the core step
    // After the core's third run, the pedals' last control value and the core's shown data are
    // both 3.0. Its first run gave 1.0.
    EXPECT_EQ (f.pedal (0).controlLast, 3.0f);
    EXPECT_TRUE (f.pedal (0).workBuffersFit);

    double shown = 0.0;
    f.proc().coreProcessor->getCoreProcessorData (&shown, 1);
    EXPECT_EQ (shown, 3.0);
}

TEST (CoreProcessor, AbsentWhenTheProductHasNone)
{
    ProcessorFixture f;
    EXPECT_EQ (f.proc().coreProcessor, nullptr);
}
