/*
 * Tests crossFadeBlock and crossFadeLengthFor with filters that only scale. A fade from gain 1 to
 * gain 2 on a constant input of 1 makes every output sample equal to 1 plus the new filter's
 * weight, so the recorded output shows the weight ramp directly. The cases cover the fade length
 * for each sample rate, a fade that spans many blocks, a fade that ends inside one block, and
 * missing scratch buffers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dsp/ZIIRFilter.h"
#include "pedals/drive/FilterCrossFade.h"

namespace
{
// A filter that only scales, so the mix shows the fade weights directly.
struct ScaleFilter : ZIIRFilter
{
    // Only the gain matters; the coefficient and delay-line overrides do nothing.
    explicit ScaleFilter (float g) : gain (g) {}
    void setCoeffIIRFilter (const double*) override {}
    void setCoeffIIRFilter (const double*, const double*) override {}
    // The in-place form goes through the out-of-place one with the same pointer for input and
    // output.
    void applyIIRFilter (float* data, int n) override { applyIIRFilter (data, data, n); }
    void applyIIRFilter (const float* in, float* out, int n) override
    {
        for (int i = 0; i < n; ++i)
            out[i] = gain * in[i];
    }
    void setDlyLine (const double*) override {}
    void getDlyLine (double*) override {}
    float gain;
};

// Runs a fade from gain 1 to gain 2 on a constant 1 in blocks of blockSize;
// each output sample is then 1 + the new filter's weight.
struct FadeRun
{
    // Each of the three scratch buffers holds one block.
    FadeRun (int fadeLength, int blockSize) : length (fadeLength), n (blockSize), w1 ((std::size_t) n), w2 ((std::size_t) n), w3 ((std::size_t) n) {}

    bool block()
    {
        std::vector<float> data ((std::size_t) n, 1.0f);
        // Returns true in the block where the fade ends; fadePos carries the position from one
        // call to the next, and the step 1/length sets the slope of the weight.
        const bool ended = crossFadeBlock (oldFilter, newFilter, data.data(), n, fadePos, length,
                                           1.0f / (float) length, w1.data(), w2.data(), w3.data());
        output.insert (output.end(), data.begin(), data.end());
        return ended;
    }

    ScaleFilter oldFilter { 1.0f }, newFilter { 2.0f };
    int length, n, fadePos = 0;
    std::vector<float> w1, w2, w3, output;
};
} // namespace

TEST (CrossFade, LengthPerSampleRate)
{
    struct Case { double rate; int length; };
    // The length is 8000 for each whole multiple of 44.1 kHz, from one to four: 88199 Hz still
    // gives 8000 and 88200 Hz gives 16000; 22050 Hz is raised to one multiple and 384000 Hz is
    // capped at four, giving 32000.
    const Case cases[] = { { 22050.0, 8000 },  { 44100.0, 8000 },  { 48000.0, 8000 },  { 88199.0, 8000 },
                           { 88200.0, 16000 }, { 96000.0, 16000 }, { 132300.0, 24000 }, { 176400.0, 32000 },
                           { 192000.0, 32000 }, { 384000.0, 32000 } };
    for (const auto& c : cases)
        EXPECT_EQ (crossFadeLengthFor (c.rate), c.length) << c.rate;
}

TEST (CrossFade, FifteenWholeBlocksThen320SamplesAt48kHz)
{
    // With 8000 samples in blocks of 512, fifteen whole blocks reach position 7680 and the
    // sixteenth block finishes the remaining 320 samples.
    FadeRun run (8000, 512);
    for (int b = 1; b <= 15; ++b)
    {
        ASSERT_FALSE (run.block()) << b;
        EXPECT_EQ (run.fadePos, 512 * b);
    }
    EXPECT_TRUE (run.block());
    // The position returns to 0 once the fade has ended.
    EXPECT_EQ (run.fadePos, 0);

    ASSERT_EQ (run.output.size(), 16u * 512u);
    // Sample i of the fade has new weight i/8000, so the output at i is 1 + i/8000.
    for (int i = 0; i < 8000; ++i)
        ASSERT_NEAR (run.output[(std::size_t) i], 1.0f + (float) i / 8000.0f, 2e-6f) << i;
    EXPECT_NEAR (run.output[7999], 1.0f + 7999.0f / 8000.0f, 2e-6f);  // 320 samples into block 16
    // After the fade only the new filter is heard, so each of these samples is exactly 2.
    for (std::size_t i = 8000; i < run.output.size(); ++i)
        ASSERT_EQ (run.output[i], 2.0f) << i;
}

TEST (CrossFade, FadeEndingInsideOneLongBlock)
{
    // 8192 is at least 8000, so the whole fade fits in the first block: the weight is 0 at sample
    // 0 (output 1), 0.5 at 4000 (output 1.5), and the last 192 samples come from the new filter
    // alone.
    FadeRun run (8000, 8192);  // 44.1 kHz
    EXPECT_TRUE (run.block());
    EXPECT_EQ (run.output[0], 1.0f);
    EXPECT_NEAR (run.output[4000], 1.5f, 2e-6f);
    for (std::size_t i = 8000; i < 8192; ++i)
        ASSERT_EQ (run.output[i], 2.0f) << i;
}

TEST (CrossFade, MissingScratchLeavesDataAndPositionAlone)
{
    ScaleFilter a (1.0f), b (2.0f);
    std::vector<float> data (16, 1.0f), w (16);
    int pos = 100;
    // Each call leaves out a different scratch buffer; every call must return false and change
    // neither the position nor the data.
    EXPECT_FALSE (crossFadeBlock (a, b, data.data(), 16, pos, 8000, 1.0f / 8000.0f, nullptr, w.data(), w.data()));
    EXPECT_FALSE (crossFadeBlock (a, b, data.data(), 16, pos, 8000, 1.0f / 8000.0f, w.data(), nullptr, w.data()));
    EXPECT_FALSE (crossFadeBlock (a, b, data.data(), 16, pos, 8000, 1.0f / 8000.0f, w.data(), w.data(), nullptr));
    EXPECT_EQ (pos, 100);
    EXPECT_EQ (data, std::vector<float> (16, 1.0f));
}
