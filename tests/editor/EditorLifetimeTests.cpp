// Opening and closing the editor again and again leaves nothing behind.
#include "AllocationCounter.h"
#include "EditorHarness.h"

#include <gtest/gtest.h>

namespace
{
    // One session of a user: open the editor, switch tooltips on, open the
    // overlay, and close the editor with all of it alive.
    void useAndClose (EditorHarness& h)
    {
        h.editor.reset (dynamic_cast<ZPedalsAudioProcessorEditor*> (h.processor.createEditor()));
        auto& m = h.mainPanel();
        m.infoPanel->tooltipButton.setToggleState (true, juce::sendNotification);
        m.pedalSelectPanel->infoButton->setToggleState (true, juce::sendNotification);   // schedules the opening
        h.setParameter ("pslider0", 0.3f);
        (void) h.snapshot();
        EditorHarness::runFor (5);
        h.editor.reset();
    }
}

TEST (EditorLifetime, AHundredOpeningsLeakNothing)
{
    EditorHarness h (false);
    h.editor.reset();

    // Caches (images, fonts) fill on the first sessions; pending delayed
    // openings drain after 100 ms.
    for (int i = 0; i < 3; ++i)
        useAndClose (h);
    EditorHarness::runFor (300);
    const auto before = liveAllocations();

    for (int i = 0; i < 100; ++i)
        useAndClose (h);
    EditorHarness::runFor (300);

    // One leaked object per session would leave at least 100 blocks.
    EXPECT_LT (liveAllocations() - before, 50);
}
