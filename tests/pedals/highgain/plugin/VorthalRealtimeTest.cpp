/*
 * Checks that the plug-in's audio path allocates, frees and locks nothing while the probe is
 * armed. It runs three rate and prepared-size pairs and builds every buffer and ID string before
 * arming. It feeds full, odd, single-sample and empty blocks, and changes every knob, the cabinet
 * switch and bypass between blocks. After disarming it expects all three counts to be zero.
 */
#include <gtest/gtest.h>

#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"
#include "tests/core/RealtimeProbe.h"

namespace
{
// Stereo noise in ±0.5. It allocates, so it is only called before the probe is armed.
juce::AudioBuffer<float> noiseBlock (int numSamples, juce::Random& random)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}
} // namespace

// Within the prepared size the Vorthal plug-in neither allocates nor locks,
// also while every knob and the cabinet switch change between blocks (which
// redesigns and cross-fades the pedal's filters on the audio thread).
TEST (VorthalRealtime, PreparedBlocksAllocateNothingAndTakeNoLock)
{
    struct Setting
    {
        double rate;
        int preparedSize;
    };

    // 333 is a prepared size that is not a power of two.
    for (const auto s : { Setting { 44100.0, 512 }, Setting { 96000.0, 333 }, Setting { 192000.0, 1024 } })
    {
        SCOPED_TRACE (juce::String (s.rate) + " Hz, " + juce::String (s.preparedSize));
        ZPedalsAudioProcessor processor;
        processor.setRateAndBufferSizeDetails (s.rate, s.preparedSize);
        processor.prepareToPlay (s.rate, s.preparedSize);

        juce::Random random (3);
        auto full = noiseBlock (s.preparedSize, random);
        // Division binds before |, so the size is always odd and below the prepared size: 512 →
        // 171, 333 → 111, 1024 → 341.
        auto odd = noiseBlock (s.preparedSize / 3 | 1, random);
        auto single = noiseBlock (1, random);
        // A zero-length block checks the path with nothing to process.
        auto empty = noiseBlock (0, random);
        juce::MidiBuffer midi;
        // The ID strings are built here, since constructing them after arm() would count as
        // allocations.
        const juce::String knobs[] = { "pslider0", "pslider1", "pslider2", "pslider3", "pslider4" };
        const juce::String cabSim ("pbutton0");

        RealtimeProbe::arm();
        processor.processBlock (full, midi);

        for (const auto& id : knobs)
            processor.parameterChanged (id, 0.9f);

        processor.parameterChanged (cabSim, 1.0f);
        processor.processBlock (odd, midi);
        processor.parameterChanged (knobs[0], 0.1f); // again, while the last change still fades
        processor.processBlock (single, midi);
        processor.processBlock (empty, midi);
        // Bypass is switched on for one odd block and off again before the closing full blocks.
        processor.parameterChanged (ParameterIds::bypassPropStr, 1.0f);
        processor.processBlock (odd, midi);
        processor.parameterChanged (ParameterIds::bypassPropStr, 0.0f);
        processor.parameterChanged (cabSim, 0.0f);

        for (int i = 0; i < 8; ++i)
            processor.processBlock (full, midi);

        // disarm() stops counting and returns the totals gathered since arm().
        const auto counts = RealtimeProbe::disarm();

        EXPECT_EQ (counts.allocations, 0);
        EXPECT_EQ (counts.releases, 0);
        EXPECT_EQ (counts.locks, 0);
    }
}
