// Orbelle's preset switches and Speed slider, used with the mouse in the
// built plug-in's editor: the host sees the values the face writes.
#include <gtest/gtest.h>

#include "BuiltProducts.h"
#include "ZPedalsHost.h"

using namespace zpedals::host;

namespace
{
const BuiltProduct* builtOrbelle()
{
    for (const auto& p : builtProducts())
        if (p.name == "Orbelle")
            return &p;
    return nullptr;
}

// Editor coordinates: the MEDIUM switch's centre, the lens and the Speed slider's track.
const juce::Point<int> mediumSwitch { 240, 318 };
const juce::Rectangle<int> lensArea { 68, 216, 344, 54 };
const juce::Point<int> speedSliderLeft { 80, 511 }, speedSliderRight { 400, 511 };
const juce::Point<int> awayFromControls { 20, 400 };

bool sameArea (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (OrbelleHostedEditor, PresetSwitchWritesThePresetThenBypassesAndTheSliderFollowsTheMouse)
{
    const auto* orbelle = builtOrbelle();
    if (orbelle == nullptr)
        GTEST_SKIP() << "Orbelle is not built in this tree";
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display: run under scripts/with-display.sh";

    auto plugin = loadProduct (*orbelle);
    ASSERT_NE (plugin, nullptr);
    plugin->prepare (48000.0, 512);
    ASSERT_TRUE (plugin->setParameter ("Speed", 0.3f));
    ASSERT_TRUE (plugin->setParameter ("Depth", 0.9f));

    EditorWindow window (*plugin);
    ASSERT_TRUE (window.hasEditor());
    ASSERT_TRUE (window.waitUntilShown()) << window.lastError();
    const auto before = window.screenshot();
    ASSERT_TRUE (before.isValid()) << window.lastError();

    ASSERT_TRUE (window.click (mediumSwitch));
    window.settle (300);
    EXPECT_FLOAT_EQ (plugin->getParameter ("Speed"), 0.5f);
    EXPECT_FLOAT_EQ (plugin->getParameter ("Depth"), 0.5f);
    EXPECT_EQ (plugin->getParameter ("Pedal Bypass"), 0.0f);
    const auto mediumLit = window.screenshot();
    EXPECT_FALSE (sameArea (before, mediumLit, lensArea)) << "the lens did not light the preset";

    // xdotool's synchronous move never returns when the pointer is already
    // at its target, so the pointer leaves the switch between the clicks.
    ASSERT_TRUE (window.moveMouse (awayFromControls));
    ASSERT_TRUE (window.click (mediumSwitch));
    window.settle (300);
    EXPECT_EQ (plugin->getParameter ("Pedal Bypass"), 1.0f);
    EXPECT_FLOAT_EQ (plugin->getParameter ("Speed"), 0.5f);
    EXPECT_FALSE (sameArea (mediumLit, window.screenshot(), lensArea)) << "the lens did not go dark";

    ASSERT_TRUE (window.drag (speedSliderLeft, speedSliderRight, 12));
    window.settle (300);
    EXPECT_GT (plugin->getParameter ("Speed"), 0.9f);
}
