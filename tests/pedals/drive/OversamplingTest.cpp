/*
 * Checks how the drive pedals choose an oversampling factor per host rate and quality setting, and
 * the zero-stuffing and decimation steps that move samples to and from the oversampled rate. Both
 * steps carry a phase across calls, so a block that ends mid-group resumes at the right slot in
 * the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "pedals/drive/Oversampling.h"
#include "pedals/drive/SkarnelProcessor.h"

TEST (Oversampling, FactorPerRate)
{
    struct Case { double rate; bool highQuality; int factor; };
    // Each row gives rate, quality and the expected factor. In these rows, high quality keeps rate
    // × factor at or below 600000: 300000 × 2 passes, but 300001 drops to 1. Low quality stays at
    // half that product. A zero rate gets 12, while negative and NaN rates get 1.
    const Case cases[] = {
        { 22050.0, true, 12 }, { 44100.0, true, 12 },  { 48000.0, true, 12 },  { 88200.0, true, 6 },
        { 96000.0, true, 6 },  { 176400.0, true, 3 },  { 192000.0, true, 3 },  { 352800.0, true, 1 },
        { 384000.0, true, 1 }, { 300000.0, true, 2 },  { 300001.0, true, 1 },  { 48000.0, false, 6 },
        { 44100.0, false, 6 }, { 96000.0, false, 3 },  { 192000.0, false, 1 },
        // rates no host should send: never an overflowing conversion
        { 0.0, true, 12 },     { -48000.0, true, 1 }, { std::numeric_limits<double>::quiet_NaN(), true, 1 },
    };
    const SkarnelProcessor pedal;
    for (const auto& c : cases)
    {
        EXPECT_EQ (overSamplingFactorFor (c.rate, c.highQuality), c.factor) << c.rate << " " << c.highQuality;
        // The pedal's own method must agree with the free function for every row.
        EXPECT_EQ (pedal.getOverSamplingFactor (c.rate, c.highQuality), c.factor) << c.rate;
    }
}

TEST (Oversampling, StuffingThenDecimationRestoresTheBlock)
{
    const std::vector<float> x { 1.0f, -2.0f, 3.0f };
    for (int factor : { 1, 3, 12 })
    {
        std::vector<float> stuffed ((std::size_t) (3 * factor), 99.0f);
        int upPhase = 0;
        // Each input sample lands on the first slot of its group of factor slots and the rest
        // become 0. The 99s would show any slot left unwritten.
        zeroStuff (x.data(), 3, factor, upPhase, stuffed.data());
        EXPECT_EQ (upPhase, 0);
        for (int k = 0; k < 3 * factor; ++k)
            EXPECT_EQ (stuffed[(std::size_t) k], k % factor == 0 ? x[(std::size_t) (k / factor)] : 0.0f) << k;

        std::vector<float> back (3, 0.0f);
        int downPhase = 0;
        // Decimation keeps every factor-th sample starting at the phase. Three full groups leave
        // the phase back at 0.
        decimate (stuffed.data(), 3 * factor, factor, downPhase, back.data());
        EXPECT_EQ (downPhase, 0);
        EXPECT_EQ (back, x);
    }
}

TEST (Oversampling, PhasesOtherThanZero)
{
    std::vector<float> in (10);
    for (int i = 0; i < 10; ++i)
        in[(std::size_t) i] = (float) i;
    std::vector<float> out (4, -1.0f);
    int phase = 1;
    // Phase 1 with factor 4 keeps indices 1, 5 and 9. The next kept sample would be 13, which is
    // index 3 of the following block, hence phase 3. The fourth output stays −1.
    decimate (in.data(), 10, 4, phase, out.data());
    EXPECT_EQ (out, (std::vector<float> { 1.0f, 5.0f, 9.0f, -1.0f }));
    EXPECT_EQ (phase, 3);

    std::vector<float> stuffed (6, 7.0f);
    const float two[2] = { 4.0f, 5.0f };
    phase = 2;
    // Phase 2 puts each input sample at slot 2 of its group of three, so 4 and 5 land at indices 2
    // and 5.
    zeroStuff (two, 2, 3, phase, stuffed.data());
    EXPECT_EQ (stuffed, (std::vector<float> { 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 5.0f }));
    EXPECT_EQ (phase, 2);

    // a phase outside 0..factor−1, or a missing buffer, does nothing
    phase = 3;
    zeroStuff (two, 2, 3, phase, stuffed.data());
    decimate (in.data(), 10, 3, phase, out.data());
    zeroStuff (two, 2, 3, phase, nullptr);
    EXPECT_EQ (phase, 3);
    EXPECT_EQ (stuffed[2], 4.0f);
}
