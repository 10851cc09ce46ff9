/*
 * Returns the first of the two families that is installed, bold at 14 pixels, or else JUCE's
 * default face in bold.
 */
#include "editor/OverlayFont.h"

juce::Font makeOverlayFont()
{
    constexpr float height = 14.0f;
    const auto installed = juce::Font::findAllTypefaceNames();

    for (const char* family : { "Arial", "Liberation Sans" })
        if (installed.contains (family))
            return juce::Font (family, height, juce::Font::bold);

    return juce::Font (height, juce::Font::bold);
}
