// The window, its layout and the stacking of its panels.
#include "EditorHarness.h"
#include "ShownFrame.h"

#include <gtest/gtest.h>

TEST (EditorWindow, IsAFixedSizeWindowFilledByTheMainPanel)
{
    EditorHarness h;

    EXPECT_EQ (h.editor->getWidth(), 480);
    EXPECT_EQ (h.editor->getHeight(), 672);
    EXPECT_FALSE (h.editor->isResizable());
    // Exactly one child, the main panel, is what makes the absence of a resize corner checkable.
    ASSERT_EQ (h.editor->getNumChildComponents(), 1);   // no resize corner
    EXPECT_EQ (h.editor->getChildComponent (0), &h.mainPanel());
    EXPECT_EQ (h.mainPanel().getBounds(), juce::Rectangle<int> (0, 0, 480, 672));
}

TEST (EditorWindow, ControlsSitAtTheirWindowPositions)
{
    EditorHarness h;
    auto& m = h.mainPanel();
    auto& p = h.pedalPanel();
    auto& info = *m.infoPanel;

    // Expected rectangles are in window coordinates through boundsInWindow, so they hold whatever
    // each component's parent is.
    const struct { const char* what; const juce::Component* control; juce::Rectangle<int> expected; } cases[] = {
        { "input knob",      m.inputPanel->levelSlider.get(),        { 88, 96, 66, 66 } },
        { "output knob",     m.outputPanel->levelSlider.get(),       { 324, 96, 66, 66 } },
        { "input hotspot",   &m.inputPanel->vuHotspot,               { 54, 50, 138, 26 } },
        { "output hotspot",  &m.outputPanel->vuHotspot,              { 289, 50, 138, 26 } },
        { "bypass button",   m.pedalSelectPanel->bypassButton.get(), { 204, 67, 72, 46 } },
        { "info button",     m.pedalSelectPanel->infoButton.get(),   { 204, 114, 72, 36 } },
        { "gain",            p.sliders[0].get(),                     { 100, 270, 72, 72 } },
        { "bass",            p.sliders[1].get(),                     { 131, 198, 72, 72 } },
        { "middle",          p.sliders[2].get(),                     { 204, 198, 72, 72 } },
        { "treble",          p.sliders[3].get(),                     { 277, 198, 72, 72 } },
        { "level",           p.sliders[4].get(),                     { 307, 270, 72, 72 } },
        { "cab switch",      p.buttons[0].get(),                     { 216, 296, 50, 50 } },
        { "footswitch",      p.bypassSwitch.get(),                   { 202, 432, 75, 75 } },
        { "overlay",         &info,                                  { 45, 36, 390, 600 } },
        { "version text",    &info.versionEditor,                    { 65, 136, 350, 30 } },
        { "info text",       &info.infoEditor,                       { 65, 208, 350, 40 } },
        { "maker's line",    &info.copyrightEditor,                  { 65, 586, 350, 20 } },
        { "visit button",    &info.visitButton,                      { 147, 251, 192, 80 } },
        { "tooltip switch",  &info.tooltipButton,                    { 147, 331, 192, 72 } },
        { "contact button",  &info.contactButton,                    { 147, 404, 192, 72 } },
        { "exit button",     &info.exitButton,                       { 147, 475, 192, 72 } },
        { "fade panel",      m.fadePanel.get(),                      { 0, 0, 480, 672 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (boundsInWindow (*c.control), c.expected) << c.what;

    // Checked with getBounds, which is relative to the main panel. The main panel sits at 0,0, so
    // these are also window coordinates.
    EXPECT_EQ (m.pedalPanel->getBounds(), juce::Rectangle<int> (0, 174, 480, 672));
}

TEST (EditorWindow, PanelsStackFromLevelPanelsUpToTheFadePanel)
{
    EditorHarness h;
    auto& m = h.mainPanel();

    // Child order is z-order: index 0 is drawn first and the last child is on top, so the fade
    // panel covers everything at rest.
    const juce::Component* expected[] = { m.inputPanel.get(), m.outputPanel.get(), m.pedalSelectPanel.get(),
                                          m.infoPanel.get(), m.pedalPanel.get(), m.fadePanel.get() };
    ASSERT_EQ (m.getNumChildComponents(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (m.getChildComponent (i), expected[i]) << "stack position " << i;

    // At rest the overlay and the fade panel are hidden, and no tooltip window exists.
    EXPECT_FALSE (m.infoPanel->isVisible());
    EXPECT_FALSE (m.fadePanel->isVisible());
    EXPECT_EQ (m.tooltipWindow, nullptr);
}

TEST (EditorWindow, DrawsTheBackgroundWhereNoControlIs)
{
    EditorHarness h;
    const auto shot = h.snapshot();

    // Strips of the window that no control covers.
    EXPECT_EQ (pixelsDifferingFromBackground (shot, { 0, 0, 480, 30 }), 0);
    // A count of 0 means every pixel in the band matches the background; any control drawn into it
    // raises the count.
    EXPECT_EQ (pixelsDifferingFromBackground (shot, { 0, 520, 480, 152 }), 0);
}

TEST (EditorWindow, PedalPanelCountsAndIgnoresDisplayData)
{
    EditorHarness h;
    auto& panel = *h.mainPanel().pedalPanel;

    EXPECT_EQ (panel.getNbSliders(), 5);
    EXPECT_EQ (panel.getNbButtons(), 1);

    const auto before = h.snapshot();
    // An ordinary value, a huge one and a negative one, then a null pointer with count 0. None of
    // them may change a single pixel of the window.
    double values[] = { 0.25, 1.0e9, -3.0 };
    panel.setData (values, 3);
    panel.setData (nullptr, 0);
    EXPECT_EQ (pixelsDiffering (before, h.snapshot(), h.editor->getLocalBounds()), 0);
}
