// The level meters: peaks taken by the editor's timer turn into strip frames.
#include "EditorHarness.h"
#include "ShownFrame.h"
#include "editor/MeterFrame.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    // One row of the peak table: a peak stored in the processor and the strip frame that
    // meterFrameForPeak must give for it.
    struct PeakCase
    {
        float peak;
        int frame;
    };

    // The rows agree with trunc(22 × peak) capped at frame 24. For example, 0.045 × 22 = 0.99
    // gives 0, 0.05 × 22 = 1.1 gives 1, and 1.05 × 22 = 23.1 gives 23. Negative peaks give 0, and
    // anything from 1.1 up, including infinity, gives 24.
    const PeakCase peakCases[] = {
        { 0.0f, 0 }, { -0.5f, 0 }, { -5.0f, 0 }, { 0.045f, 0 }, { 0.05f, 1 }, { 0.5f, 11 },
        { 1.0f, 22 }, { 1.05f, 23 }, { 1.1f, 24 }, { 3.0f, 24 }, { std::numeric_limits<float>::infinity(), 24 },
    };

    struct Bar
    {
        const char* strip;
        juce::Rectangle<int> area;   // the left bar's last row lies under the right bar
    };

    // The left bars are read over only 9 rows (54 to 62). Row 63 belongs to the right bar, which
    // starts there and draws over it.
    const Bar inL { "ZPedalsVuInL_png", { 60, 54, 126, 9 } };
    const Bar inR { "ZPedalsVuInR_png", { 60, 63, 126, 10 } };
    const Bar outL { "ZPedalsVuOutL_png", { 294, 54, 126, 9 } };
    const Bar outR { "ZPedalsVuOutR_png", { 294, 63, 126, 10 } };

    // The strip frames are 10 rows apart, so a 9-row area still matches one frame. shownFrame
    // returns -1 or -2 instead of a frame when nothing matches or the strip is missing.
    int frameOf (const juce::Image& shot, const Bar& bar)
    {
        return shownFrame (shot, bar.area, bar.strip, 10);
    }
}

TEST (Meters, PeakTurnsIntoFrame)
{
    for (const auto& c : peakCases)
        EXPECT_EQ (meterFrameForPeak (c.peak), c.frame) << c.peak;

    // NaN must land on the bottom frame rather than on any lit one.
    EXPECT_EQ (meterFrameForPeak (std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST (Meters, EachTickShowsAndResetsTheFourPeaks)
{
    EditorHarness h;
    auto& p = h.processor;

    for (const auto& c : peakCases)
    {
        // Four different frames at once, so a swapped channel shows.
        p.inputPeak[0] = c.peak;
        p.inputPeak[1] = 0.5f;
        p.outputPeak[0] = 1.1f;
        p.outputPeak[1] = c.peak;
        // One timer tick reads all four peak cells into the meters and then zeroes the cells.
        h.waitForTick();

        const auto shot = h.snapshot();
        EXPECT_EQ (frameOf (shot, inL), c.frame) << c.peak;
        EXPECT_EQ (frameOf (shot, inR), 11) << c.peak;
        EXPECT_EQ (frameOf (shot, outL), 24) << c.peak;
        EXPECT_EQ (frameOf (shot, outR), c.frame) << c.peak;

        // Each cell is back at zero after the tick, so the next tick shows only peaks stored after
        // this one.
        for (auto* cell : { &p.inputPeak[0], &p.inputPeak[1], &p.outputPeak[0], &p.outputPeak[1] })
            EXPECT_EQ (cell->load(), 0.0f);
    }
}

TEST (Meters, WithoutAudioEveryMeterFallsToTheBottomFrameOnTheNextTick)
{
    EditorHarness h;
    auto& p = h.processor;
    p.inputPeak[0] = p.inputPeak[1] = p.outputPeak[0] = p.outputPeak[1] = 0.9f;
    h.waitForTick();
    // The first tick shows 0.9 and clears the cells. The second tick then reads zeros, so every
    // bar must drop to frame 0.
    h.waitForTick();

    const auto shot = h.snapshot();
    for (const auto& bar : { inL, inR, outL, outR })
        EXPECT_EQ (frameOf (shot, bar), 0) << bar.strip;
}
