/*
 * Runs the whole plug-in processor on stereo noise and compares it sample by sample with two
 * Vorthal pedals driven directly. The reference copies the knobs into its own sliders, allocates
 * work buffers from the product's factors, and prepares both pedals with the same cab flag,
 * sliders and buffers. It processes each channel through that channel's pedal. The test never sets
 * the level parameters, so the input and output stages use the constants for their 0.5 defaults.
 * The processor's parameters are set through their host IDs before it is prepared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/AlignedFloats.h"
#include "core/PluginProcessor.h"
#include "core/ScopedFlushToZero.h"
#include "core/ZPedalsProduct.h"
#include "pedals/drive/DriveTestSupport.h"
#include "pedals/highgain/VorthalProcessor.h"

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;
// Scale for a level of 0.5: 1.5 × 0.5 = 0.75.
constexpr float inputStage = 1.5f * 0.5f;         // default input level
// 2.6666667 × 0.5 ≈ 1.3333.
constexpr float outputStage = 2.6666667f * 0.5f;  // default output level

// Two Vorthal pedals driven the way the processor drives its pedals, with
// work buffers of the sizes the product asks for.
struct ReferencePedals
{
    // Both pedals keep pointers to cab, sliders and buffers, so these members must outlive them.
    // The buffers are shared, so the channels are processed one after the other, never at once.
    ReferencePedals (float knobs[5], bool cabSim) : cab (cabSim)
    {
        std::copy (knobs, knobs + 5, sliders);
        const auto& product = thisProduct();

        // Each buffer holds its factor times blockSize floats; slots past numWorkBuffers stay
        // null.
        for (int i = 0; i < product.numWorkBuffers; ++i)
            buffers[i] = AlignedFloats::allocate ((std::int64_t) product.workBufferFactors[i] * blockSize);

        for (auto& pedal : pedals)
            pedal.prepareToPlay (rate, blockSize, true, &cab, sliders, buffers);
    }

    ~ReferencePedals()
    {
        for (auto*& b : buffers)
            AlignedFloats::release (b);
    }

    void process (int channel, float* samples, int n)
    {
        // The guard covers one block only and ends when process returns.
        const ScopedFlushToZero flushToZero;
        pedals[channel].processBlock (samples, rate, n, true, &cab, sliders, buffers);
    }

    bool cab;
    float sliders[5] {};
    float* buffers[ZPedalsAudioProcessor::maxWorkBuffers] {};
    VorthalProcessor pedals[2];
};

struct PathCase
{
    const char* label;
    float knobs[5];  // Gain, Bass, Middle, Treble, Level
    bool cabSim;
};
} // namespace

// Each channel runs its own Vorthal pedal between the level stages.
TEST (VorthalPedalPath, EachChannelRunsItsOwnVorthalPedal)
{
    const PathCase cases[] = {
        { "defaults", { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f }, false },
        { "turned up with cabinet", { 0.95f, 0.2f, 0.8f, 0.7f, 0.9f }, true },
    };

    for (auto c : cases)
    {
        SCOPED_TRACE (c.label);
        ZPedalsAudioProcessor processor;

        for (int k = 0; k < 5; ++k)
            processor.parameters.getParameter ("pslider" + juce::String (k))->setValueNotifyingHost (c.knobs[k]);

        processor.parameters.getParameter ("pbutton0")->setValueNotifyingHost (c.cabSim ? 1.0f : 0.0f);
        // The rate and block size are recorded before prepareToPlay, in the order a host would
        // use.
        processor.setRateAndBufferSizeDetails (rate, blockSize);
        processor.prepareToPlay (rate, blockSize);

        ReferencePedals reference (c.knobs, c.cabSim);
        // A fixed seed gives the same noise on every run, and both paths see the same samples.
        juce::Random random (7);
        juce::MidiBuffer midi;
        float outputPeak = 0.0f;

        for (int block = 0; block < 20; ++block)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, 0.3f * (2.0f * random.nextFloat() - 1.0f));

            // processBlock overwrites buffer in place, so the input is copied first for the
            // reference path.
            juce::AudioBuffer<float> expected (buffer);
            processor.processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
            {
                float* e = expected.getWritePointer (ch);

                for (int i = 0; i < blockSize; ++i)
                    e[i] *= inputStage;

                reference.process (ch, e, blockSize);

                for (int i = 0; i < blockSize; ++i)
                {
                    const float want = e[i] * outputStage;
                    // The tolerance is 1e-6 absolute plus 1e-6 relative; for want = 0.5 it allows
                    // 1.5e-6.
                    ASSERT_NEAR (buffer.getSample (ch, i), want, 1.0e-6f + 1.0e-6f * std::abs (want))
                        << "block " << block << ", channel " << ch << ", sample " << i;
                    raiseWorst (outputPeak, std::abs (want));
                }
            }
        }

        // Both paths could match while silent; the peak rules that out.
        EXPECT_GT (outputPeak, 1.0e-3f); // the pedal passed the noise, not silence
    }
}
