#include <set>

#include "ProductTest.h"

using namespace zpedals::host;

using HostedEditorTest = ProductTest;

namespace
{
// The input level knob's square in editor coordinates (the same in every product).
const juce::Rectangle<int> inputKnob { 88, 96, 66, 66 };

int countDistinctColours (const juce::Image& image)
{
    std::set<juce::uint32> colours;

    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            colours.insert (image.getPixelAt (x, y).getARGB());

    return (int) colours.size();
}

bool sameArea (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}
} // namespace

// The editor, opened as a DAW opens it, shows its fixed-size picture and
// follows automation from the host and mouse gestures from the user.
TEST_P (HostedEditorTest, ShowsFollowsHostAutomationAndReportsMouseEdits)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display: run under scripts/with-display.sh";

    plugin->prepare (48000.0, 512);
    EditorWindow window (*plugin);
    ASSERT_TRUE (window.hasEditor());
    ASSERT_TRUE (window.waitUntilShown()) << window.lastError();

    const auto first = window.screenshot();
    ASSERT_TRUE (first.isValid()) << window.lastError();
    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (0, 0, 480, 672));
    EXPECT_GT (countDistinctColours (first), 50) << "the editor looks blank";

    ASSERT_TRUE (plugin->setParameter ("Input Level", 1.0f));
    window.settle (400);
    const auto turnedUp = window.screenshot();
    EXPECT_FALSE (sameArea (first, turnedUp, inputKnob)) << "the knob did not follow the host";

    // A vertical drag downwards over the knob lowers the level, as the user sees it.
    ASSERT_TRUE (window.drag (inputKnob.getCentre(), inputKnob.getCentre().translated (0, 120), 12));
    window.settle (300);
    EXPECT_LT (plugin->getParameter ("Input Level"), 0.9f);
    EXPECT_FALSE (sameArea (turnedUp, window.screenshot(), inputKnob));
}

ZPEDALS_FOR_EACH_BUILT_PRODUCT (HostedEditorTest);
