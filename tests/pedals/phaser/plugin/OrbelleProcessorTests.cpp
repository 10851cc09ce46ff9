// Orbelle's processor as a host sees it: its parameters, the preset writer
// and a real-time-safe audio path with the oscillator in it.
#include "ParameterWriteLog.h"
#include "core/PluginProcessor.h"
#include "core/ZorvaneUtils.h"
#include "tests/core/RealtimeProbe.h"
#include "tests/pedals/phaser/OrbelleTestRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
juce::AudioBuffer<float> sineBlock (int numSamples, int startSample)
{
    juce::AudioBuffer<float> b (2, numSamples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            b.setSample (ch, i, 0.25f * (float) std::sin (0.0654 * (startSample + i)));   // 500 Hz at 48 kHz
    return b;
}

// Writes a normalised value as a host would; the ID must name an existing parameter.
void setParameter (ZPedalsAudioProcessor& p, const juce::String& id, float value)
{
    p.parameters.getParameter (id)->setValueNotifyingHost (value);
}
} // namespace

TEST (OrbelleProcessor, PublishesSevenParametersInOrder)
{
    ZPedalsAudioProcessor processor;
    // Only pbypass is a switch; it defaults to 0, and every other parameter defaults to 0.5.
    const struct { const char* id; const char* name; bool isSwitch; } expected[] = {
        { "inlevel", "Input Level", false }, { "outlevel", "Output Level", false }, { "pbypass", "Pedal Bypass", true },
        { "pslider0", "Speed", false }, { "pslider1", "Bias", false }, { "pslider2", "Depth", false }, { "pslider3", "Ramp", false },
    };

    EXPECT_EQ (processor.getName(), "Orbelle");
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), 7);
    for (int i = 0; i < 7; ++i)
    {
        // Each parameter must carry an ID, so the cast to AudioProcessorParameterWithID must
        // succeed.
        auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), expected[i].id);
        EXPECT_EQ (p->getName (64), expected[i].name);
        EXPECT_EQ (p->isBoolean(), expected[i].isSwitch);
        EXPECT_EQ (p->getDefaultValue(), expected[i].isSwitch ? 0.0f : 0.5f);
    }
    // No pbutton0 parameter exists, though setParamValue is later asked for one.
    EXPECT_EQ (processor.parameters.getParameter ("pbutton0"), nullptr);
}

TEST (OrbelleProcessor, SetParamValueClampsAndMakesOneGesturePerWrite)
{
    using Write = ParameterWriteLog::Write;
    // Values are clamped into 0 to 1 (1.7 writes 1, -0.2 writes 0), and IDs with no parameter
    // write nothing rather than failing.
    const struct { const char* id; float value; std::vector<Write> written; } cases[] = {
        { "pslider1", 1.7f, { { "pslider1", 1.0f } } },
        { "pslider1", -0.2f, { { "pslider1", 0.0f } } },
        { "pslider2", 0.3f, { { "pslider2", 0.3f } } },
        { "pbypass", 1.0f, { { "pbypass", 1.0f } } },
        { "pbutton0", 1.0f, {} },
        { "nonsense", 0.5f, {} },
    };

    ZPedalsAudioProcessor processor;
    ParameterWriteLog log (processor);
    for (const auto& c : cases)
    {
        ZorvaneUtils::setParamValue (processor.parameters, c.id, c.value);
        EXPECT_EQ (log.take(), c.written) << c.id << " " << c.value;
        // Each write's gesture must be closed before setParamValue returns.
        EXPECT_EQ (log.unfinishedGestures(), 0);
    }
}

// Blocks up to the prepared size neither allocate nor lock, with the
// oscillator, the glide and host automation all in play.
TEST (OrbelleProcessor, PreparedBlocksAllocateNothingAndTakeNoLock)
{
    ZPedalsAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    // Full, shorter, single-sample and empty blocks, none longer than the prepared 256.
    auto full = sineBlock (256, 0);
    auto shorter = sineBlock (100, 0);
    auto single = sineBlock (1, 0);
    auto empty = sineBlock (0, 0);
    juce::MidiBuffer midi;
    double shown = -1.0;
    // Built before the probe: the host hands over IDs it already holds.
    const juce::String speed ("pslider0"), ramp ("pslider3"), bypass ("pbypass");

    // Only what happens between arm and disarm is counted, so the buffers and IDs made above are
    // left out.
    RealtimeProbe::arm();
    processor.processBlock (full, midi);
    processor.parameterChanged (speed, 0.9f);    // a glide starts
    processor.parameterChanged (ramp, 0.2f);     // with a new ramp
    processor.processBlock (shorter, midi);
    processor.parameterChanged (bypass, 1.0f);
    processor.processBlock (single, midi);
    processor.processBlock (empty, midi);
    processor.parameterChanged (bypass, 0.0f);
    processor.parameterChanged (ramp, 0.0f);
    processor.processBlock (full, midi);
    // Reads back one value for the face, which must lie within 0 to 1 after the glide, the bypass
    // and the short blocks.
    processor.coreProcessor->getCoreProcessorData (&shown, 1);
    const auto counts = RealtimeProbe::disarm();

    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.releases, 0);
    EXPECT_EQ (counts.locks, 0);
    EXPECT_GE (shown, 0.0);
    EXPECT_LE (shown, 1.0);
}

// A phaser that left the signal alone, or bypass that did not, would both be
// heard at once. At the default levels the level stages cancel (0.75 x 4/3).
TEST (OrbelleProcessor, PedalChangesTheSoundAndBypassPassesIt)
{
    for (const bool bypassed : { false, true })
    {
        SCOPED_TRACE (bypassed ? "bypassed" : "engaged");
        // A fresh processor per pass, with bypass set before prepareToPlay, so the state of one
        // pass cannot carry into the other.
        ZPedalsAudioProcessor processor;
        setParameter (processor, "pbypass", bypassed ? 1.0f : 0.0f);
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
        juce::MidiBuffer midi;

        double largestChange = 0.0;
        for (int block = 0; block < 20; ++block)
        {
            auto buffer = sineBlock (512, block * 512);
            // A second copy of the same samples, since processBlock overwrites buffer in place.
            const auto dry = sineBlock (512, block * 512);
            processor.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                {
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
                    // largestChange ends as the biggest difference between output and input over
                    // 20 blocks on both channels.
                    raiseWorst (largestChange, (double) std::abs (buffer.getSample (ch, i) - dry.getSample (ch, i)));
                }
        }

        // Bypassed output must stay within 1e-6 of the input, while the engaged pedal must move
        // some sample by more than 0.05 against a 0.25 sine.
        if (bypassed)
            EXPECT_LT (largestChange, 1.0e-6);
        else
            EXPECT_GT (largestChange, 0.05);
    }
}

// A host block longer than prepared grows the buffers and is processed in full.
TEST (OrbelleProcessor, LongerBlockThanPreparedIsProcessedInFull)
{
    ZPedalsAudioProcessor processor;
    // Prepared for 64 samples, then handed 1000.
    processor.setRateAndBufferSizeDetails (48000.0, 64);
    processor.prepareToPlay (48000.0, 64);
    juce::MidiBuffer midi;

    auto buffer = sineBlock (1000, 0);
    const auto dry = sineBlock (1000, 0);
    processor.processBlock (buffer, midi);

    // Samples 900 to 999 lie far beyond the prepared 64, so a change above 0.01 there shows the
    // whole block went through the phaser.
    double tailChange = 0.0;
    for (int i = 900; i < 1000; ++i)
    {
        ASSERT_TRUE (std::isfinite (buffer.getSample (0, i)));
        raiseWorst (tailChange, (double) std::abs (buffer.getSample (0, i) - dry.getSample (0, i)));
    }
    EXPECT_GT (tailChange, 0.01) << "the end of the block went unprocessed";
}
