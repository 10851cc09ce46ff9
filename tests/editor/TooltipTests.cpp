// Where the tooltip window opens and how it looks.
#include "EditorHarness.h"
#include "TooltipLines.h"
#include "editor/KRVLPanel.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{
    const juce::String shortTip ("Gain");
    const juce::String longTip = juce::String ("Cabinet simulation on or off, for playing straight into a mixer, ")
                                 + "an audio interface or headphones without a real guitar cabinet";

    juce::String hugeTip()
    {
        juce::String s;
        for (int i = 0; i < 120; ++i)
            s << "a very long help text that keeps on going ";
        return s;
    }

    // Switches tooltips on through the overlay and closes it again.
    juce::TooltipWindow& tooltipsOn (EditorHarness& h)
    {
        auto& m = h.mainPanel();
        m.infoPanel->tooltipButton.setToggleState (true, juce::sendNotification);
        return *m.tooltipWindow;
    }

    juce::Rectangle<int> tipBounds (EditorHarness& h, juce::Point<int> pointer, const juce::String& text)
    {
        auto& window = tooltipsOn (h);
        window.displayTip (h.mainPanel().localPointToGlobal (pointer), text);
        return window.getBounds();
    }
}

TEST (Tooltips, WindowIsTheLaidOutTextWithAMargin)
{
    EditorHarness h;
    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    s.append (shortTip, juce::Font (13.0f, juce::Font::bold));
    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (s, 400.0f);

    const auto r = tipBounds (h, { 100, 100 }, shortTip);
    EXPECT_EQ (r.getWidth(), (int) (layout.getWidth() + 24.0f));
    EXPECT_EQ (r.getHeight(), (int) (layout.getHeight() + 18.0f));
}

TEST (Tooltips, OpensBesideThePointerAndFlipsPastTheCentreLines)
{
    EditorHarness h;
    const auto one = tipBounds (h, { 0, 0 }, shortTip);
    const int w = one.getWidth(), h1 = one.getHeight();

    const struct { juce::Point<int> pointer; juce::Rectangle<int> expected; } cases[] = {
        { { 100, 100 }, { 124, 106, w, h1 } },                       // upper left: right of and below
        { { 240, 336 }, { 264, 342, w, h1 } },                       // on the centre: still right and below
        { { 241, 337 }, { 241 - (w + 12), 337 - (h1 + 6), w, h1 } }, // past the centre: left and above
        { { 400, 600 }, { 400 - (w + 12), 600 - (h1 + 6), w, h1 } }, // lower right
        { { 100, 600 }, { 124, 600 - (h1 + 6), w, h1 } },            // lower left
        { { 400, 100 }, { 400 - (w + 12), 106, w, h1 } },            // upper right
        { { 470, 2 }, { 470 - (w + 12), 8, w, h1 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (tipBounds (h, c.pointer, shortTip), c.expected) << c.pointer.toString();
}

TEST (Tooltips, StaysInsideTheWindow)
{
    EditorHarness h;

    // Wide enough to wrap: pushed back from the right edge.
    const auto wide = tipBounds (h, { 230, 5 }, longTip);
    EXPECT_LE (wide.getWidth(), 424);
    EXPECT_GT (wide.getHeight(), tipBounds (h, { 230, 5 }, shortTip).getHeight());   // wrapped
    EXPECT_EQ (wide.getRight(), 480);
    EXPECT_EQ (wide.getY(), 11);

    // Taller than the window: cut to its height.
    const auto huge = tipBounds (h, { 10, 10 }, hugeTip());
    EXPECT_EQ (huge.getY(), 0);
    EXPECT_EQ (huge.getHeight(), 672);
    EXPECT_EQ (huge.getX(), 34);
}

TEST (Tooltips, LightGreyBoxWithADarkGreyFrame)
{
    EditorHarness h;
    const auto r = tipBounds (h, { 100, 100 }, longTip);
    const auto shot = h.snapshot();

    for (const auto& p : { r.getTopLeft(), r.getTopLeft().translated (1, 1), r.getBottomRight().translated (-1, -1),
                           r.getBottomRight().translated (-2, -2) })
        EXPECT_EQ (shot.getPixelAt (p.x, p.y).getARGB(), ZPedals::DarkGrey.getARGB()) << p.toString();

    EXPECT_EQ (shot.getPixelAt (r.getX() + 2, r.getY() + 2).getARGB(), ZPedals::LightGrey.getARGB());
    EXPECT_EQ (shot.getPixelAt (r.getRight() - 3, r.getBottom() - 3).getARGB(), ZPedals::LightGrey.getARGB());

    int textPixels = 0;
    for (int y = r.getY() + 3; y < r.getBottom() - 3; ++y)
        for (int x = r.getX() + 3; x < r.getRight() - 3; ++x)
            if (shot.getPixelAt (x, y).getBrightness() < 0.5f)
                ++textPixels;
    EXPECT_GT (textPixels, 100);
}

TEST (Tooltips, ShowWhenThePointerRestsOnAControl)
{
    EditorHarness h;
    auto& window = tooltipsOn (h);
    const auto at = centreOf (*h.pedalPanel().bypassSwitch);

    // Tips show only while the plug-in's window is in the active application.
    h.editor->toFront (true);
    ASSERT_TRUE (EditorHarness::runUntil ([] { return juce::Process::isForegroundProcess(); }));

    // Tips follow the system's pointer: move it, and put it back off the window afterwards.
    struct PointerAway { ~PointerAway() { juce::Desktop::setMousePosition ({ 1000, 900 }); } } pointerAway;
    h.movePointer (at);
    ASSERT_TRUE (EditorHarness::runUntil ([&] { return window.isVisible(); }));
    // Lower half, left of the centre line: right of and above the pointer,
    // pushed back from the window's right edge if need be.
    EXPECT_EQ (window.getX(), juce::jmin (at.x + 24, 480 - window.getWidth()));
    EXPECT_EQ (window.getBottom(), at.y - 6);

    // The hidden meter hotspot carries its tooltip too.
    h.movePointer (centreOf (h.mainPanel().inputPanel->vuHotspot));
    const auto meterAt = centreOf (h.mainPanel().inputPanel->vuHotspot);
    ASSERT_TRUE (EditorHarness::runUntil ([&] { return window.isVisible() && window.getY() == meterAt.y + 6; }));
    EXPECT_EQ (window.getX(), juce::jmin (meterAt.x + 24, 480 - window.getWidth()));
}

TEST (Tooltips, NoTextWrapsToALoneWord)
{
    EditorHarness h; // fonts and the message thread
    juce::Array<juce::String> tips { ZPedals::inputSliderTooltipString,    ZPedals::inputVuMeterTooltipString,
                                     ZPedals::outputSliderTooltipString,   ZPedals::outputVuMeterTooltipString,
                                     ZPedals::bypassTooltipString,         ZPedals::infoTooltipString,
                                     ZPedals::tooltipTooltipString,        ZPedals::visitZorvaneTooltipString,
                                     ZPedals::contactZorvaneTooltipString, ZPedals::exitInfoTooltipString };

    for (const auto& tip : KRVLPanel::slidersTooltipString)
        tips.add (tip);
    for (const auto& tip : KRVLPanel::buttonsTooltipString)
        tips.add (tip);

    for (const auto& tip : tips)
        expectNoLoneWordLine (tip);

    // The check itself: a text that JUCE balances badly does fail it.
    EXPECT_NONFATAL_FAILURE (expectNoLoneWordLine ("Cabinet simulation on/off - use it when playing straight "
                                                   "into a mixer or headphones"),
                             "headphones");
}
