/*
 * Drives a SkarnelProbe through prepareToPlay and processBlock with a small rig that owns its
 * controls and work buffers. It checks the warm-up block count, silence after warm-up, and the
 * timeline of the gain and equaliser crossfades that knob moves start. Each fade is followed
 * through the probe's fields: gainFadePos or eqFadePos counts samples up to crossFadeLength, then
 * the active filter index flips and the pending value is committed. Further cases cover a prepare
 * or a rate change mid-fade, the level ramp, the cabinet switch, missing work buffers, a rate of
 * zero and a loud sine staying bounded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "pedals/drive/DriveTestSupport.h"

using namespace drivetest;

namespace
{
// Default rate for every Rig; at 48 kHz the probe reports an oversampling factor of 12 and an
// 8000-sample crossfade.
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// Owns the controls the pedal reads, work buffers built for bufferBlockSize samples, and the
// probe; prepare must run before run.
struct Rig
{
    explicit Rig (Controls c = {}, int bufferBlockSize = 8192) : controls (c), buffers (bufferBlockSize) {}

    void prepare (double sampleRate = rate, int size = blockSize)
    {
        // Passes pointers into controls, so prepare designs from the cab button and sliders as
        // they stand now.
        pedal.prepareToPlay (sampleRate, size, true, &controls.cabSim, controls.sliders, buffers.get());
    }

    std::vector<float> run (std::vector<float> block, double sampleRate = rate)
    {
        // Copies the button and sliders into locals, so processBlock sees this block's snapshot of
        // the knobs and any write through those pointers stays out of controls.
        bool button = controls.cabSim;
        float sliders[5];
        std::copy (controls.sliders, controls.sliders + 5, sliders);
        // The block is taken by value, processed in place and returned, so the caller's input
        // vector is left as it was.
        pedal.processBlock (block.data(), sampleRate, (int) block.size(), true, &button, sliders, buffers.get());
        return block;
    }

    // One default-size block of zeros at the default rate.
    std::vector<float> runSilence() { return run (std::vector<float> (blockSize, 0.0f)); }

    Controls controls;
    WorkBuffers buffers;
    SkarnelProbe pedal;
};

// Seeded mt19937, so the same seed always gives the same noise, uniform between −0.5 and 0.5.
std::vector<float> noise (int n, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-0.5f, 0.5f);
    std::vector<float> v ((std::size_t) n);
    for (auto& s : v)
        s = distribution (generator);
    return v;
}

// Folds each absolute sample into m with raiseWorst, starting from 0, so an empty vector reads 0.
float peak (const std::vector<float>& v)
{
    float m = 0.0f;
    for (float s : v)
        raiseWorst (m, std::abs (s));
    return m;
}
} // namespace

TEST (SkarnelProcessor, Counts)
{
    SkarnelProcessor pedal;
    EXPECT_EQ (pedal.getNbSliders(), 5);
    EXPECT_EQ (pedal.getNbButtons(), 1);
}

TEST (SkarnelProcessor, WarmUpRunsHalfASecondOfBlocksAndAtLeastOne)
{
    struct Case { double sampleRate; int size; int blocks; };
    // Half a second of host blocks rounded down, but at least one: 24000/512 = 46.9 gives 46,
    // 22050/512 gives 43, 24000/24001 = 0.99 gives 1, and 22050/30000 gives 0, raised to 1.
    const Case cases[] = { { 48000.0, 512, 46 }, { 44100.0, 512, 43 }, { 96000.0, 1024, 46 }, { 48000.0, 12000, 2 },
                           { 48000.0, 16000, 1 }, { 48000.0, 24000, 1 }, { 48000.0, 24001, 1 }, { 44100.0, 30000, 1 } };
    for (const auto& c : cases)
    {
        Rig rig ({}, c.size);
        rig.prepare (c.sampleRate, c.size);
        // The blocks the probe actually ran during prepare and the static count must agree.
        EXPECT_EQ (rig.pedal.blocksProcessed, c.blocks) << c.sampleRate << " " << c.size;
        EXPECT_EQ (KRVLPedalProcessor::warmUpBlockCount (c.sampleRate, c.size), c.blocks);
    }
    // A block size of 0 still gives one warm-up block.
    EXPECT_EQ (KRVLPedalProcessor::warmUpBlockCount (48000.0, 0), 1);
}

TEST (SkarnelProcessor, SilenceAfterWarmUpGivesNoThumpAndNoConstant)
{
    Controls extremes;
    for (float& s : extremes.sliders)
        s = 1.0f;
    Controls lows;
    for (float& s : lows.sliders)
        s = 0.0f;
    lows.sliders[4] = 1.0f;
    Controls withCab;
    withCab.cabSim = true;

    // Default knobs, all knobs at 1, all at 0 except slider 4, and the cab on: each must give four
    // silent blocks with a peak under 1e-6 and a mean under 1e-8, so no leftover transient and no
    // DC offset.
    for (const Controls& c : { Controls {}, extremes, lows, withCab })
    {
        Rig rig (c);
        rig.prepare();
        for (int b = 0; b < 4; ++b)
        {
            const auto out = rig.runSilence();
            ASSERT_LT (peak (out), 1e-6f) << "block " << b << " gain " << c.sliders[0];
            double mean = 0;
            for (float s : out)
                mean += s;
            EXPECT_LT (std::abs (mean / blockSize), 1e-8) << "block " << b;
        }
    }
}

TEST (SkarnelProcessor, FirstBlockAfterPrepareStartsNoFade)
{
    Rig rig;
    rig.prepare();
    rig.run (noise (blockSize, 1));
    EXPECT_FALSE (rig.pedal.gainFading);
    EXPECT_FALSE (rig.pedal.eqFading);
    // At 48 kHz: factor 12, fade length 8000 samples.
    EXPECT_EQ (rig.pedal.overSamplingFactor, 12);
    EXPECT_EQ (rig.pedal.crossFadeLength, 8000);
}

TEST (SkarnelProcessor, GainFadeTimelineAt48kHz)
{
    Rig rig;
    rig.prepare();
    // The default gain knob commits as 0.5, so 0.8 starts a fade on the first block; 8000 samples
    // take 15 full blocks (7680) and part of the 16th.
    rig.controls.sliders[0] = 0.8f;
    for (int b = 1; b <= 15; ++b)
    {
        const auto out = rig.run (noise (blockSize, (unsigned) b));
        ASSERT_TRUE (rig.pedal.gainFading) << b;
        // Counts samples since the fade started: 512 per block.
        EXPECT_EQ (rig.pedal.gainFadePos, 512 * b);
        EXPECT_EQ (rig.pedal.gainActive, 0);
        // The committed value stays put until the fade ends, while pendingGain holds the target.
        EXPECT_EQ (rig.pedal.gainValue, 0.5f);
        EXPECT_EQ (rig.pedal.pendingGain, 0.8f);
        EXPECT_LT (peak (out), 1.0f);
    }
    // Block 16 brings the position to 8192, past 8000, so the fade ends: position resets,
    // gainActive flips to 1 and 0.8 is committed.
    rig.run (noise (blockSize, 16));
    EXPECT_FALSE (rig.pedal.gainFading);
    EXPECT_EQ (rig.pedal.gainFadePos, 0);
    EXPECT_EQ (rig.pedal.gainActive, 1);
    EXPECT_EQ (rig.pedal.gainValue, 0.8f);
    EXPECT_FALSE (rig.pedal.eqFading);

    // The knob now equals the committed value, so no new fade starts.
    rig.run (noise (blockSize, 17));
    EXPECT_FALSE (rig.pedal.gainFading);
    EXPECT_EQ (rig.pedal.gainActive, 1);
}

TEST (SkarnelProcessor, FadeStartsAndEndsInsideOneLongBlock)
{
    // One 8192-sample block at 44.1 kHz covers a whole fade, so both the gain (slider 0) and the
    // equaliser (slider 3) fades start and commit inside it.
    Rig rig ({}, 8192);
    rig.prepare (44100.0, 8192);
    rig.controls.sliders[0] = 0.2f;
    rig.controls.sliders[3] = 0.9f;
    rig.run (noise (8192, 1), 44100.0);
    EXPECT_FALSE (rig.pedal.gainFading);
    EXPECT_FALSE (rig.pedal.eqFading);
    EXPECT_EQ (rig.pedal.gainActive, 1);
    EXPECT_EQ (rig.pedal.eqActive, 1);
    EXPECT_EQ (rig.pedal.gainValue, 0.2f);
}

TEST (SkarnelProcessor, KnobBackAtItsCommittedValueSuspendsTheFade)
{
    Rig rig;
    rig.prepare();
    rig.controls.sliders[0] = 0.8f;
    for (int b = 0; b < 3; ++b)
        rig.run (noise (blockSize, 1));
    // Returning the knob to the committed 0.5 pauses the fade: the position stays at 1536 and
    // nothing commits.
    rig.controls.sliders[0] = 0.5f;
    rig.run (noise (blockSize, 2));
    EXPECT_TRUE (rig.pedal.gainFading);
    EXPECT_EQ (rig.pedal.gainFadePos, 3 * 512);
    EXPECT_EQ (rig.pedal.gainActive, 0);

    // resumes towards the design it started for, not the knob's new value
    rig.controls.sliders[0] = 0.9f;
    // The fade moves on by 512, and its target stays 0.8 although the knob now reads 0.9.
    rig.run (noise (blockSize, 3));
    EXPECT_EQ (rig.pedal.gainFadePos, 4 * 512);
    EXPECT_EQ (rig.pedal.pendingGain, 0.8f);
    // Blocks 5 to 15 take the position to 7680, still under 8000; the next block ends the fade.
    for (int b = 5; b <= 15; ++b)
        rig.run (noise (blockSize, 4));
    EXPECT_TRUE (rig.pedal.gainFading);
    rig.run (noise (blockSize, 5));
    EXPECT_FALSE (rig.pedal.gainFading);
    EXPECT_EQ (rig.pedal.gainValue, 0.8f);

    // the knob still differs: the next block starts a second fade
    rig.run (noise (blockSize, 6));
    // The new fade starts from filter 1, the one committed last, towards 0.9.
    EXPECT_TRUE (rig.pedal.gainFading);
    EXPECT_EQ (rig.pedal.gainFadePos, 512);
    EXPECT_EQ (rig.pedal.pendingGain, 0.9f);
    EXPECT_EQ (rig.pedal.gainActive, 1);
}

TEST (SkarnelProcessor, EqualiserAndGainFadeIndependently)
{
    Rig rig;
    rig.prepare();
    rig.controls.sliders[0] = 0.7f;
    for (int b = 0; b < 4; ++b)
        rig.run (noise (blockSize, 1));
    // Bass (slider 1) moves after four gain-fade blocks; each fade keeps its own position, so gain
    // is at 2560 and equaliser at 512.
    rig.controls.sliders[1] = 0.2f;
    rig.run (noise (blockSize, 2));
    EXPECT_EQ (rig.pedal.gainFadePos, 5 * 512);
    EXPECT_TRUE (rig.pedal.eqFading);
    EXPECT_EQ (rig.pedal.eqFadePos, 512);
    EXPECT_EQ (rig.pedal.pendingBass, 0.2f);
    // Blocks 6 to 16 take the gain fade to 8192, which commits 0.7, but the equaliser only to
    // 6144, so bassValue still reads 0.5.
    for (int b = 6; b <= 16; ++b)
        rig.run (noise (blockSize, 3));
    EXPECT_FALSE (rig.pedal.gainFading);
    EXPECT_EQ (rig.pedal.gainValue, 0.7f);
    EXPECT_TRUE (rig.pedal.eqFading);
    EXPECT_EQ (rig.pedal.bassValue, 0.5f);
}

TEST (SkarnelProcessor, PrepareDuringAFadeEndsItWithoutCommit)
{
    Rig rig;
    rig.prepare();
    rig.controls.sliders[0] = 0.9f;
    rig.controls.sliders[2] = 0.1f;
    for (int b = 0; b < 5; ++b)
        rig.run (noise (blockSize, 1));
    ASSERT_TRUE (rig.pedal.gainFading && rig.pedal.eqFading);

    // A prepare mid-fade clears both fades, resets to filter 0 and takes the knob as it stands
    // (0.3), not the fade target 0.9.
    rig.controls.sliders[0] = 0.3f;
    rig.prepare();
    EXPECT_FALSE (rig.pedal.gainFading);
    EXPECT_FALSE (rig.pedal.eqFading);
    EXPECT_EQ (rig.pedal.gainActive, 0);
    EXPECT_EQ (rig.pedal.eqActive, 0);
    EXPECT_EQ (rig.pedal.gainFadePos, 0);
    EXPECT_EQ (rig.pedal.gainValue, 0.3f);

    // The committed values now match the knobs, so the next block starts no fade.
    rig.run (noise (blockSize, 2));
    EXPECT_FALSE (rig.pedal.gainFading);
    EXPECT_FALSE (rig.pedal.eqFading);
}

TEST (SkarnelProcessor, RateChangeWithoutPrepareRedesignsTheOversampledFiltersAndDropsTheFade)
{
    Rig rig;
    rig.prepare();
    rig.controls.sliders[0] = 0.9f;
    for (int b = 0; b < 3; ++b)
        rig.run (noise (blockSize, 1));
    // A 96 kHz block with no prepare: factor 6, fade length 16000, the old fade is dropped
    // uncommitted and, since the knob still differs from 0.5, a new one starts in this block.
    rig.run (noise (blockSize, 2), 96000.0);
    EXPECT_EQ (rig.pedal.overSamplingFactor, 6);
    EXPECT_EQ (rig.pedal.crossFadeLength, 16000);
    EXPECT_EQ (rig.pedal.gainActive, 0);
    EXPECT_EQ (rig.pedal.gainFadePos, 512);  // dropped, then started afresh
    EXPECT_EQ (rig.pedal.gainValue, 0.5f);
}

TEST (SkarnelProcessor, LevelRampCommitsAfterOneBlock)
{
    Rig rig;
    rig.prepare();
    // The level knob commits after one block with no crossfade, and an empty block commits it too.
    rig.controls.sliders[4] = 0.9f;
    rig.run (noise (blockSize, 1));
    EXPECT_EQ (rig.pedal.levelValue, 0.9f);
    rig.controls.sliders[4] = 0.1f;
    rig.run ({});
    EXPECT_EQ (rig.pedal.levelValue, 0.1f);
}

TEST (SkarnelProcessor, CabinetSwitchedOffLeavesItsFiltersUntouched)
{
    // played runs eight blocks with the cab off and idle none; impulses through their cab filters
    // match only if playing left the cab state as prepare set it.
    Rig played, idle;
    played.prepare();
    idle.prepare();
    for (int b = 0; b < 8; ++b)
        played.run (noise (blockSize, (unsigned) b));

    auto probe = [] (SkarnelProbe& pedal)
    {
        std::vector<float> impulse (256, 0.0f);
        impulse[0] = 1.0f;
        pedal.cabSim->process (impulse.data(), 256);
        return impulse;
    };
    EXPECT_EQ (probe (played.pedal), probe (idle.pedal));

    // and switched on it does run: the output differs from the same chain without it
    Rig on, off;
    on.controls.cabSim = true;
    on.prepare();
    off.prepare();
    on.controls.cabSim = true;
    const auto input = noise (blockSize, 9);
    // With the cab on, the same input must give a different output.
    EXPECT_NE (on.run (input), off.run (input));
}

TEST (SkarnelProcessor, MissingWorkBufferSilencesTheBlockAndKeepsTheState)
{
    // Nulls each of work buffers 1 to 3 in turn for one block.
    for (int missing : { 1, 2, 3 })
    {
        Rig hit, reference;
        hit.prepare();
        reference.prepare();
        const auto first = noise (blockSize, 1), second = noise (blockSize, 2);
        hit.run (first);
        reference.run (first);

        // a knob move pending too, so the fade path must not touch the gap either
        hit.controls.sliders[0] = 0.9f;
        reference.controls.sliders[0] = 0.9f;
        // The pointer is saved and restored so later blocks run with all buffers.
        float* saved = hit.buffers.pointers[missing];
        hit.buffers.pointers[missing] = nullptr;
        const auto silent = hit.run (noise (blockSize, 3));
        hit.buffers.pointers[missing] = saved;
        // The block comes out as zeros, and the pending knob move starts no fade.
        EXPECT_EQ (silent, std::vector<float> (blockSize, 0.0f)) << missing;
        EXPECT_FALSE (hit.pedal.gainFading) << missing;

        // reference never ran the silenced block, so equal outputs here mean that block changed
        // none of the pedal's state; both start the 0.9 fade in this block.
        EXPECT_EQ (hit.run (second), reference.run (second)) << missing;
    }
}

TEST (SkarnelProcessor, MissingBuffersDuringPrepareOrARateOfZeroAreSurvived)
{
    Rig rig;
    float* saved[4];
    std::copy (rig.buffers.pointers, rig.buffers.pointers + 4, saved);
    // All four buffers are null during prepare; the first block after it must still give finite
    // samples.
    std::fill (rig.buffers.pointers, rig.buffers.pointers + 4, nullptr);
    rig.prepare();
    std::copy (saved, saved + 4, rig.buffers.pointers);

    const auto out = rig.run (noise (blockSize, 1));
    for (float s : out)
        ASSERT_TRUE (std::isfinite (s));

    // an unprepared host reports a rate of 0
    SkarnelProbe unprepared;
    WorkBuffers buffers (blockSize);
    Controls c;
    auto block = noise (blockSize, 2);
    // An unprepared pedal at rate 0 outputs zeros.
    unprepared.processBlock (block.data(), 0.0, blockSize, true, &c.cabSim, c.sliders, buffers.get());
    EXPECT_EQ (block, std::vector<float> (blockSize, 0.0f));
}

TEST (SkarnelProcessor, DistortsALoudSineIntoABoundedSignal)
{
    Rig rig;
    rig.controls.sliders[0] = 1.0f;
    rig.prepare();
    std::vector<float> sine (blockSize);
    float loudest = 0;
    for (int b = 0; b < 20; ++b)
    {
        for (int i = 0; i < blockSize; ++i)
            sine[(std::size_t) i] = std::sin (2.0f * 3.14159265f * 220.0f * (float) (b * blockSize + i) / 48000.0f);
        const auto out = rig.run (sine);
        for (float s : out)
            ASSERT_TRUE (std::isfinite (s));
        raiseWorst (loudest, peak (out));
    }
    // The distorted output must be audible yet stay under 4.
    EXPECT_GT (loudest, 0.01f);
    EXPECT_LT (loudest, 4.0f);
}
