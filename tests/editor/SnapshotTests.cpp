// The whole window as a picture. With ZPEDALS_EDITOR_SNAPSHOT_DIR set, the
// pictures are also written there (skarnel-editor.png, skarnel-editor-info.png)
// for people to look at.
#include "EditorHarness.h"
#include "ShownFrame.h"

#include <gtest/gtest.h>

namespace
{
    // Writes nothing unless the environment variable is set and not empty.
    void saveIfAsked (const juce::Image& image, const char* fileName)
    {
        const auto dir = juce::SystemStats::getEnvironmentVariable ("ZPEDALS_EDITOR_SNAPSHOT_DIR", {});
        if (dir.isEmpty())
            return;

        const auto file = juce::File (dir).getChildFile (fileName);
        // JUCE's FileOutputStream appends to an existing file, so the old picture is deleted first
        // to replace it.
        file.deleteFile();
        juce::FileOutputStream out (file);
        // An ASSERT inside this void helper returns from the helper only; the test itself keeps
        // running.
        ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
}

TEST (EditorSnapshot, WindowShowsControlsOverTheBackgroundAndTheOverlayWhenOpen)
{
    EditorHarness h;
    // The raised knob and the nonzero peaks make controls and meters draw frames that differ from
    // the background, which the 3000-pixel bound below relies on.
    h.setParameter ("pslider0", 0.8f);
    h.processor.setRateAndBufferSizeDetails (48000.0, 512);
    h.processor.inputPeak[0] = 0.6f;
    h.processor.inputPeak[1] = 0.5f;
    h.processor.outputPeak[0] = 0.8f;
    h.processor.outputPeak[1] = 0.7f;
    h.waitForTick();

    const auto closed = h.snapshot();
    EXPECT_EQ (closed.getWidth(), 480);
    EXPECT_EQ (closed.getHeight(), 672);
    EXPECT_GT (pixelsDifferingFromBackground (closed, { 0, 0, 480, 672 }), 3000);
    saveIfAsked (closed, "skarnel-editor.png");

    h.mainPanel().pedalSelectPanel->infoButton->setToggleState (true, juce::sendNotification);
    // The toggle's notification opens the overlay asynchronously, so the test pumps messages until
    // the panel is visible.
    ASSERT_TRUE (EditorHarness::runUntil ([&] { return h.mainPanel().infoPanel->isVisible(); }));
    const auto open = h.snapshot();
    // The overlay covers 390 × 600 pixels from (45, 36). More than half of them must change when
    // it opens.
    EXPECT_GT (pixelsDiffering (closed, open, { 45, 36, 390, 600 }), 390 * 600 / 2);
    // Beside the overlay the window is darkened.
    EXPECT_LT (open.getPixelAt (10, 400).getBrightness(), closed.getPixelAt (10, 400).getBrightness());
    saveIfAsked (open, "skarnel-editor-info.png");
}
