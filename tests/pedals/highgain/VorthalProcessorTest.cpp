/*
 * Exercises VorthalProcessor through a probe that makes its filters and fade state reachable from
 * the tests. Filter designs are checked by comparing impulse responses of the pedal's filters with
 * fresh ZIIRFilters built from the VorthalFilters and SkarnelFilters designs. PreparedVorthal
 * prepares in its constructor and runs blocks with its own controls. The tests cover oversampling
 * factors per rate, silence after warm-up, a gain crossfade driven straight through doCrossFade,
 * level commits, and bounded, finite output for loud and absurd inputs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "pedals/drive/DriveTestSupport.h"
#include "pedals/drive/SkarnelProcessorFilters.h"
#include "pedals/highgain/VorthalProcessor.h"
#include "pedals/highgain/VorthalProcessorFilters.h"

using namespace drivetest;

namespace
{
constexpr int blockSize = 512;

// The using declarations make these members reachable from the tests.
struct VorthalProbe : VorthalProcessor
{
    using VorthalProcessor::couplingFilter;
    using VorthalProcessor::eqFilters;
    using VorthalProcessor::gainActive;
    using VorthalProcessor::gainFadePos;
    using VorthalProcessor::gainFading;
    using VorthalProcessor::gainFilters;
    using VorthalProcessor::gainValue;
    using VorthalProcessor::eqFading;
    using VorthalProcessor::inputFilter;
    using VorthalProcessor::interStageBandPass;
    using VorthalProcessor::interStageFilter;
    using VorthalProcessor::levelValue;
    using VorthalProcessor::outputFilter;
    using VorthalProcessor::preFilter;
    using VorthalProcessor::upFilter;
    using VorthalProcessor::downFilter;
};

// A pedal prepared like the processor does it, with the knobs it was given.
struct PreparedVorthal
{
    // Prepares in the constructor, so every rig is ready to run.
    explicit PreparedVorthal (Controls c = {}, double sampleRate = 48000.0) : controls (c), rate (sampleRate)
    {
        pedal.prepareToPlay (rate, blockSize, true, &controls.cabSim, controls.sliders, buffers.get());
    }

    std::vector<float> run (std::vector<float> block)
    {
        // Passes the rig's controls directly, so a change to rig.controls reaches the next block.
        pedal.processBlock (block.data(), rate, (int) block.size(), true, &controls.cabSim, controls.sliders,
                            buffers.get());
        return block;
    }

    Controls controls;
    double rate;
    WorkBuffers buffers { blockSize };
    VorthalProbe pedal;
};

// Output of a filter for a unit impulse; equal outputs mean equal designs.
std::vector<float> impulseResponse (ZIIRFilter& filter, int length = 2048)
{
    // Runs a unit impulse through the filter's current state; for a filter still at rest this
    // shows its design alone.
    std::vector<float> x ((std::size_t) length, 0.0f);
    x[0] = 1.0f;
    filter.applyIIRFilter (x.data(), length);
    return x;
}

template <std::size_t Size>
std::vector<float> impulseResponse (const std::array<double, Size>& design, int order, bool cascade)
{
    // Builds a fresh filter of the given order and cascade flag and loads the design, so equal
    // impulse responses mean equal designs.
    std::unique_ptr<ZIIRFilter> reference;
    ZIIRFilter::createFilter (reference, order, cascade);
    reference->setCoeffIIRFilter (design.data());
    return impulseResponse (*reference);
}

// Largest magnitude of a block, and whether every sample is a number.
struct BlockLevel
{
    explicit BlockLevel (const std::vector<float>& v)
    {
        for (float s : v)
        {
            // finite stays false once any sample is not a number.
            finite = finite && std::isfinite (s);
            raiseWorst (peak, std::abs (s));
        }
    }
    float peak = 0.0f;
    bool finite = true;
};
} // namespace

TEST (VorthalProcessor, CountsAndOversamplingFactorPerRate)
{
    VorthalProcessor pedal;
    EXPECT_EQ (pedal.getNbSliders(), 5);
    EXPECT_EQ (pedal.getNbButtons(), 1);
    struct Case { double rate; int factor; };
    // 48, 96 and 192 kHz all oversample to 576 kHz; 384 kHz is not oversampled.
    for (const Case c : { Case { 44100.0, 12 }, Case { 48000.0, 12 }, Case { 96000.0, 6 }, Case { 192000.0, 3 },
                          Case { 384000.0, 1 } })
        EXPECT_EQ (pedal.getOverSamplingFactor (c.rate, true), c.factor) << c.rate;
}

TEST (VorthalProcessor, DesignsEachFilterForItsRate)
{
    // at 48 kHz the core runs at 12 × 48 kHz; direct forms start from rest
    // when designed, so their impulse responses show the design alone
    VorthalProbe pedal;
    // Gain 0.3, equaliser knobs 0.2, 0.6 and 0.9, factor 12.
    pedal.initFilters (0.3f, 0.2f, 0.6f, 0.9f, 48000.0, 12, true);
    const double base = 48000.0, over = 576000.0;

    EXPECT_EQ (impulseResponse (*pedal.inputFilter), impulseResponse (VorthalFilters::inputHighPass (base), 1, false));
    EXPECT_EQ (impulseResponse (*pedal.preFilter), impulseResponse (VorthalFilters::preFilter (base), 2, false));
    // Both filters of each fade pair hold the same design.
    for (auto& gain : pedal.gainFilters)
        EXPECT_EQ (impulseResponse (*gain), impulseResponse (VorthalFilters::gainFilter (base, 0.3f), 2, false));
    // the equaliser is the drive pedal's, the same design under its own name
    const auto equaliser = impulseResponse (SkarnelFilters::equaliser (base, 0.2f, 0.6f, 0.9f), 3, false);
    for (auto& eq : pedal.eqFilters)
        EXPECT_EQ (impulseResponse (*eq), equaliser);
    std::unique_ptr<ZIIRFilter> viaName;
    ZIIRFilter::createFilter (viaName, 3, false);
    // initFilterVL7 builds the same equaliser into a filter of its own.
    VorthalProcessor::initFilterVL7 (viaName.get(), base, 0.2f, 0.6f, 0.9f);
    EXPECT_EQ (impulseResponse (*viaName), equaliser);
    EXPECT_EQ (impulseResponse (*pedal.outputFilter), impulseResponse (SkarnelFilters::outputShelf (base), 1, false));

    EXPECT_EQ (impulseResponse (*pedal.interStageBandPass),
               impulseResponse (VorthalFilters::interStageBandPass (over), 2, false));
    EXPECT_EQ (impulseResponse (*pedal.interStageFilter),
               impulseResponse (VorthalFilters::interStageLowPass (over), 1, false));
    EXPECT_EQ (impulseResponse (*pedal.couplingFilter), impulseResponse (VorthalFilters::couplingFilter (over), 4, false));
    // Up- and down-sampling filters differ only in the second argument to oversamplingLowPass, 12
    // and 1.
    EXPECT_EQ (impulseResponse (*pedal.upFilter),
               impulseResponse (SkarnelFilters::oversamplingLowPass (over, 12), 4, true));
    EXPECT_EQ (impulseResponse (*pedal.downFilter),
               impulseResponse (SkarnelFilters::oversamplingLowPass (over, 1), 4, true));
}

TEST (VorthalProcessor, SilenceAfterWarmUpGivesNoThumpAndNoConstant)
{
    Controls extremes;
    std::fill (std::begin (extremes.sliders), std::end (extremes.sliders), 1.0f);
    Controls lows;
    std::fill (std::begin (lows.sliders), std::end (lows.sliders), 0.0f);
    lows.sliders[4] = 1.0f;
    Controls withCab;
    withCab.cabSim = true;

    // Three rates times four control sets.
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (const Controls& c : { Controls {}, extremes, lows, withCab })
        {
            PreparedVorthal rig (c, rate);
            for (int b = 0; b < 4; ++b)
            {
                const auto out = rig.run (std::vector<float> (blockSize, 0.0f));
                ASSERT_LT (BlockLevel (out).peak, 1e-6f) << rate << " block " << b << " gain " << c.sliders[0];
                double mean = 0;
                for (float s : out)
                    mean += s;
                EXPECT_LT (std::abs (mean / blockSize), 1e-8) << rate << " block " << b;
            }
        }
}

TEST (VorthalProcessor, GainFadeFromZeroToOneKeepsTheSignAtZeroFrequency)
{
    // A constant 1 into the gain pair while it fades from Gain 0 (1.25 at
    // 0 Hz) to Gain 1 (about 42.9): both designs are positive there, so the
    // mix never crosses zero. 8000 samples at 48 kHz: 15 blocks and 320
    // samples of the 16th.
    Controls atZero;
    atZero.sliders[0] = 0.0f;
    PreparedVorthal rig (atZero);
    auto& p = rig.pedal;
    std::vector<float> out;
    for (int b = 1; b <= 16; ++b)
    {
        std::vector<float> block (blockSize, 1.0f);
        // Drives the gain crossfade directly towards a gain of 1; the other three values are zero.
        p.doCrossFade (block.data(), blockSize, 48000.0, p.gainActive, p.gainFading, p.gainFadePos,
                       KRVLPedalProcessor::XFGain, 1.0f, 0.0f, 0.0f, 0.0f, rig.buffers.get());
        out.insert (out.end(), block.begin(), block.end());
        // Blocks 1 to 15 cover 7680 samples and still fade; block 16 passes 8000 and commits.
        EXPECT_EQ (p.gainFading, b < 16) << b;
    }
    EXPECT_EQ (p.gainActive, 1);
    EXPECT_EQ (p.gainValue, 1.0f);
    std::vector<float> after (blockSize, 1.0f);
    // After the commit the active filter alone carries on.
    p.gainFilters[p.gainActive]->applyIIRFilter (after.data(), blockSize);
    out.insert (out.end(), after.begin(), after.end());

    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_GT (out[i], 0.0f) << i;
    // mid-fade the mix is the weighted sum of the two settled gains
    EXPECT_NEAR (out[4000], 0.5f * 1.25f + 0.5f * 42.9167f, 5e-3f);
    // Sample 7999 weighs the new design 7999/8000, so the mix moves linearly with the sample
    // index.
    EXPECT_NEAR (out[7999], (1.25f + 7999.0f * 42.9167f) / 8000.0f, 5e-3f);
    // From sample 8000 on only the settled Gain 1 level remains.
    for (std::size_t i = 8000; i < out.size(); ++i)
        ASSERT_NEAR (out[i], 42.9167f, 5e-3f) << i;
}

TEST (VorthalProcessor, FirstBlockAfterPrepareStartsNoFade)
{
    PreparedVorthal rig;
    // The knobs still match prepare, so a constant 0.25 block starts no fade.
    rig.run (std::vector<float> (blockSize, 0.25f));
    EXPECT_FALSE (rig.pedal.gainFading);
    EXPECT_FALSE (rig.pedal.eqFading);
}

TEST (VorthalProcessor, EmptyBlockCommitsAChangedLevel)
{
    PreparedVorthal rig;
    rig.controls.sliders[4] = 0.9f;
    // Even an empty block commits a changed level.
    rig.run ({});
    EXPECT_EQ (rig.pedal.levelValue, 0.9f);
}

TEST (VorthalProcessor, FullScaleInputsStayBoundedAndAbsurdOnesFinite)
{
    // 1.5 is the loudest a full-scale host signal gets after the input level.
    // Far beyond it the exponential stages leave their fitted range (stage 1
    // and 2 grow without bound) and only the clipped exponents keep the
    // output finite.
    struct Case { float gain, level, amplitude; bool cabSim; float bound; };
    const Case cases[] = { { 1.0f, 1.0f, 1.5f, false, 10.0f }, { 1.0f, 1.0f, 1.5f, true, 10.0f },
                           { 0.0f, 1.0f, 1.5f, false, 10.0f }, { 0.5f, 0.5f, 0.01f, false, 10.0f },
                           { 1.0f, 1.0f, 1e6f, false, 1e32f }, { 0.0f, 1.0f, 1e6f, true, 1e32f } };
    // Bound 10 for realistic amplitudes and 1e32 for the 1e6 tone, where only finiteness is asked.
    for (const auto& c : cases)
    {
        Controls controls;
        controls.sliders[0] = c.gain;
        controls.sliders[4] = c.level;
        controls.cabSim = c.cabSim;
        PreparedVorthal rig (controls);
        float loudest = 0.0f;
        std::vector<float> tone (blockSize);
        for (int b = 0; b < 20; ++b)
        {
            // The phase carries on across blocks through b·blockSize + i.
            for (int i = 0; i < blockSize; ++i)
                tone[(std::size_t) i] = c.amplitude * std::sin (2.0f * 3.14159265f * 220.0f * (float) (b * blockSize + i) / 48000.0f);
            const BlockLevel out (rig.run (tone));
            ASSERT_TRUE (out.finite) << c.gain << " " << c.amplitude;
            raiseWorst (loudest, out.peak);
        }
        // Each case must still give audible output.
        EXPECT_GT (loudest, 0.01f) << c.gain << " " << c.amplitude;
        EXPECT_LT (loudest, c.bound) << c.gain << " " << c.amplitude;
    }
}
