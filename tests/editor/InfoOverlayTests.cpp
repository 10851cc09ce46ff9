// Opening, using and closing the information overlay.
#include "EditorHarness.h"
#include "ShownFrame.h"
#include "editor/InfoText.h"

#include <gtest/gtest.h>

namespace
{
    // Open means both the overlay and the fade panel behind it are visible; either one alone
    // counts as closed.
    bool overlayOpen (const MainPanel& m)
    {
        return m.infoPanel->isVisible() && m.fadePanel->isVisible();
    }

    // Clicks the information button and waits until the overlay is open;
    // returns the milliseconds from the mouse-down to the opening.
    double openOverlay (EditorHarness& h)
    {
        auto& m = h.mainPanel();
        // The clock starts before the click, so the measured delay includes the mouse-down
        // handling.
        const auto start = juce::Time::getMillisecondCounterHiRes();
        h.click (centreOf (*m.pedalSelectPanel->infoButton));
        // Checked before the message loop runs, so an overlay shown synchronously fails here.
        EXPECT_FALSE (overlayOpen (m)) << "opened at once";
        // EXPECT rather than ASSERT, so the helper still returns the elapsed time when the overlay
        // does not open within runUntil's 3000 ms.
        EXPECT_TRUE (EditorHarness::runUntil ([&] { return overlayOpen (m); })) << "never opened";
        return juce::Time::getMillisecondCounterHiRes() - start;
    }

    juce::String secondLine (const juce::TextEditor& e)
    {
        // fromLines splits on newlines and [1] is the second line. With fewer than two lines,
        // JUCE's operator[] yields an empty string.
        return juce::StringArray::fromLines (e.getText())[1];
    }
}

TEST (InfoOverlay, OpensAHundredMillisecondsAfterTheMouseDownOnTheInfoButton)
{
    EditorHarness h;
    auto& m = h.mainPanel();

    // Only a lower bound is tested; a slower opening still passes.
    EXPECT_GE (openOverlay (h), 95.0);   // the timer counts whole milliseconds

    EXPECT_TRUE (m.pedalSelectPanel->infoButton->getToggleState());
    // hasKeyboardFocus(true) also counts focus held by any child of the overlay.
    EXPECT_TRUE (m.infoPanel->hasKeyboardFocus (true));
    // Fade panel, then overlay, on top of everything.
    EXPECT_EQ (m.getChildComponent (m.getNumChildComponents() - 1), m.infoPanel.get());
    EXPECT_EQ (m.getChildComponent (m.getNumChildComponents() - 2), m.fadePanel.get());
}

TEST (InfoOverlay, FadePanelTakesEveryClickOutsideTheOverlay)
{
    EditorHarness h;
    auto& m = h.mainPanel();

    // Points beside the overlay, on the level panels and the pedal panel.
    const struct { juce::Point<int> at; const juce::Component* owner; } margins[] = {
        { { 30, 100 }, m.inputPanel.get() },
        { { 445, 100 }, m.outputPanel.get() },
        { { 20, 400 }, m.pedalPanel.get() },
        { { 240, 650 }, m.pedalPanel.get() },
    };
    // The overlay spans x 45 to 435 and y 36 to 636, so x 30, x 445, x 20 and y 650 all lie
    // outside it. Before opening, each point hits its own panel.
    for (const auto& p : margins)
        EXPECT_EQ (m.getComponentAt (p.at), p.owner) << p.at.toString();

    openOverlay (h);
    for (const auto& p : margins)
        EXPECT_EQ (m.getComponentAt (p.at), m.fadePanel.get()) << p.at.toString();

    // Clicks beside the overlay change nothing.
    const auto before = h.snapshot();
    for (const auto& margin : margins)
        h.click (margin.at);

    // These are the defaults: bypass and cab switch off, input level at its normalised centre.
    EXPECT_EQ (h.parameterValue ("pbypass"), 0.0f);
    EXPECT_EQ (h.parameterValue ("pbutton0"), 0.0f);
    EXPECT_EQ (h.parameterValue ("inlevel"), 0.5f);
    EXPECT_TRUE (overlayOpen (m));
    // A pixel-identical window shows no control reacted to the clicks.
    EXPECT_EQ (pixelsDiffering (before, h.snapshot(), h.editor->getLocalBounds()), 0);
}

TEST (InfoOverlay, EscapeWithoutModifiersCloses)
{
    EditorHarness h;
    auto& m = h.mainPanel();
    openOverlay (h);

    // Escape with any single modifier, a letter and Return must all go unconsumed. pressKey
    // returns false for each and the overlay stays open.
    const juce::KeyPress ignored[] = {
        { juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0 },
        { juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0 },
        { juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0 },
        { juce::KeyPress::escapeKey, juce::ModifierKeys::commandModifier, 0 },
        { 'a', {}, 'a' },
        { juce::KeyPress::returnKey, {}, 0 },
    };
    for (const auto& key : ignored)
    {
        EXPECT_FALSE (h.pressKey (key)) << key.getTextDescription();
        EXPECT_TRUE (overlayOpen (m)) << key.getTextDescription();
    }

    // Plain Escape is consumed, hides the overlay and the fade panel, and unlights the info
    // button.
    EXPECT_TRUE (h.pressKey (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (m.infoPanel->isVisible());
    EXPECT_FALSE (m.fadePanel->isVisible());
    EXPECT_FALSE (m.pedalSelectPanel->infoButton->getToggleState());
}

TEST (InfoOverlay, EscapeStillClosesAfterAClickOnTheOverlaysText)
{
    EditorHarness h;
    auto& m = h.mainPanel();
    openOverlay (h);

    // The click may move keyboard focus into the text field; Escape must still reach the close.
    h.click (centreOf (m.infoPanel->infoEditor));
    EXPECT_TRUE (h.pressKey (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (overlayOpen (m));
}

TEST (InfoOverlay, ExitButtonClosesOnReleaseOverIt)
{
    EditorHarness h;
    auto& m = h.mainPanel();
    openOverlay (h);
    const auto exitAt = centreOf (m.infoPanel->exitButton);

    // Pressed, then released elsewhere: nothing happens.
    h.mouseDown (exitAt);
    // (60, 60) lies outside the exit button's area, x 147 to 339 and y 475 to 547, so the release
    // is not over the button.
    h.dragTo ({ 60, 60 });
    h.mouseUp ({ 60, 60 });
    EXPECT_TRUE (overlayOpen (m));

    h.mouseDown (exitAt);
    // Still open after the mouse-down: the exit button acts only on release.
    EXPECT_TRUE (overlayOpen (m));
    h.mouseUp (exitAt);
    EXPECT_FALSE (m.infoPanel->isVisible());
    EXPECT_FALSE (m.fadePanel->isVisible());
    EXPECT_FALSE (m.pedalSelectPanel->infoButton->getToggleState());

    // And it opens again.
    openOverlay (h);
}

TEST (InfoOverlay, TooltipSwitchCreatesAndRemovesTheTooltipWindow)
{
    EditorHarness h;
    auto& m = h.mainPanel();
    openOverlay (h);
    const auto switchAt = centreOf (m.infoPanel->tooltipButton);

    h.mouseDown (switchAt);   // acts on mouse-down
    ASSERT_NE (m.tooltipWindow, nullptr);
    // The tooltip window is a child of the main panel and draws with the main panel's tooltip
    // look-and-feel.
    EXPECT_EQ (m.tooltipWindow->getParentComponent(), &m);
    EXPECT_EQ (&m.tooltipWindow->getLookAndFeel(), &m.tooltipLookAndFeel);
    EXPECT_TRUE (m.infoPanel->tooltipButton.getToggleState());
    h.mouseUp (switchAt);

    // Closing the overlay keeps tooltips on.
    h.pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
    // The tooltip window outlives the overlay closing.
    EXPECT_NE (m.tooltipWindow, nullptr);

    openOverlay (h);
    // A second click on the switch turns tooltips off, which deletes the window.
    h.click (switchAt);
    EXPECT_EQ (m.tooltipWindow, nullptr);
    // With the overlay still open, the fade panel is again second from the top, just under the
    // overlay.
    EXPECT_EQ (m.getIndexOfChildComponent (m.fadePanel.get()), m.getNumChildComponents() - 2);
}

TEST (InfoOverlay, ReopenedEditorStartsWithTooltipsOff)
{
    EditorHarness h;
    openOverlay (h);
    h.click (centreOf (h.mainPanel().infoPanel->tooltipButton));
    ASSERT_NE (h.mainPanel().tooltipWindow, nullptr);

    h.editor.reset();   // closed with the tooltip window alive
    h.editor.reset (dynamic_cast<ZPedalsAudioProcessorEditor*> (h.processor.createEditor()));
    // A new editor starts with no tooltip window and the switch off, whatever the last editor
    // left.
    EXPECT_EQ (h.mainPanel().tooltipWindow, nullptr);
    EXPECT_FALSE (h.mainPanel().infoPanel->tooltipButton.getToggleState());
}

TEST (InfoOverlay, EditorClosedBeforeTheOverlayOpensIsLeftAlone)
{
    EditorHarness h;
    // A mouse-down alone schedules the delayed opening. The editor is deleted before that opening
    // fires.
    h.mouseDown (centreOf (*h.mainPanel().pedalSelectPanel->infoButton));
    h.editor.reset();
    EditorHarness::runFor (250);   // the delayed opening fires into nothing

    h.editor.reset (dynamic_cast<ZPedalsAudioProcessorEditor*> (h.processor.createEditor()));
    // The new editor does not pick up the opening scheduled by the deleted one.
    EXPECT_FALSE (h.mainPanel().infoPanel->isVisible());
}

TEST (InfoOverlay, ShowsNameVersionPlatformAndTheMakersLine)
{
    EditorHarness h;
    auto& info = *h.mainPanel().infoPanel;

    // An exact match, including the trailing newline.
    EXPECT_EQ (info.versionEditor.getText(), "Floorline - Skarnel 1.3.1\n");
    // Created in-process, the processor runs in no plug-in format.
    EXPECT_EQ (juce::StringArray::fromLines (info.infoEditor.getText())[0], platformName() + " (v)");
    EXPECT_EQ (info.copyrightEditor.getText(), ZPedals::copyrightText);
    EXPECT_TRUE (info.visitButton.isVisible());
}

TEST (InfoOverlay, TextIsRenderedInBoldLiberationSansOrArial)
{
    EditorHarness h;
    auto& info = *h.mainPanel().infoPanel;
    openOverlay (h);

    const auto font = info.versionEditor.getFont();
    const auto face = font.getTypefacePtr();
    ASSERT_NE (face, nullptr);
    // On failure the message prints the face that was actually found.
    EXPECT_TRUE (face->getName() == "Arial" || face->getName() == "Liberation Sans") << face->getName();
    EXPECT_TRUE (font.isBold());
    // Exactly 14, as a float.
    EXPECT_EQ (font.getHeight(), 14.0f);

    // Light-grey glyphs on the overlay's picture.
    const auto shot = h.snapshot();
    int lightPixels = 0;
    // Counts pixels brighter than 0.6 in each field. Each field needs more than 60 and the three
    // together more than 300, so an empty or dark field fails.
    for (const auto* field : { &info.versionEditor, &info.infoEditor, &info.copyrightEditor })
    {
        const auto area = boundsInWindow (*field);
        int inField = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (shot.getPixelAt (x, y).getBrightness() > 0.6f)
                    ++inField;
        EXPECT_GT (inField, 60) << "no text drawn in " << area.toString();
        lightPixels += inField;
    }
    EXPECT_GT (lightPixels, 300);
}

TEST (InfoOverlay, SampleRateLineFollowsTheProcessorWithinATick)
{
    EditorHarness h;
    auto& info = *h.mainPanel().infoPanel;

    // One tick first, so the line reflects what the timer wrote.
    h.waitForTick();
    EXPECT_EQ (secondLine (info.infoEditor), "Sample rate: 0 Hz");   // never prepared

    // 22050.5 checks that a fractional rate is printed unrounded, while whole rates print without
    // decimals.
    const struct { double rate; const char* shown; } rates[] = {
        { 44100.0, "Sample rate: 44100 Hz" }, { 96000.0, "Sample rate: 96000 Hz" },
        { 22050.5, "Sample rate: 22050.5 Hz" }, { 48000.0, "Sample rate: 48000 Hz" },
    };
    for (const auto& r : rates)
    {
        // Sets the rate directly on the processor, with no prepareToPlay, so only the timer can
        // carry it to the editor.
        h.processor.setRateAndBufferSizeDetails (r.rate, 256);
        h.waitForTick();
        EXPECT_EQ (secondLine (info.infoEditor), r.shown);
        // The main panel stores the exact rate it last displayed.
        EXPECT_EQ (h.mainPanel().lastSampleRate, r.rate);
    }

    // The line is drawn as well: open the overlay and change the rate again.
    openOverlay (h);
    const auto area = boundsInWindow (info.infoEditor);
    const auto before = h.snapshot();
    h.processor.setRateAndBufferSizeDetails (88200.0, 256);
    h.waitForTick();
    // Compared only within the info field, so a change elsewhere neither passes nor fails this
    // check.
    EXPECT_GT (pixelsDiffering (before, h.snapshot(), area), 0);
}
