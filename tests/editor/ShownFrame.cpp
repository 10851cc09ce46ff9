/*
 * Finds which frame of an image strip a window screenshot shows, and counts differing pixels, by
 * rebuilding what an area should look like. composite draws the matching part of the product
 * background into a fresh transparent ARGB image and, when given a strip, one frame over it.
 * countDifferences compares that image with the window area pixel by pixel on exact ARGB values.
 * shownFrame tries the whole frames from the top and stops at the first exact match.
 */
#include "ShownFrame.h"
#include "core/ZPedalsProduct.h"
#include "editor/EmbeddedPicture.h"

namespace
{
    juce::Image background()
    {
        return loadCachedImage (findEmbeddedPicture (thisProduct().backgroundResource));
    }

    juce::Image composite (juce::Rectangle<int> area, const juce::Image& strip, int frameTop)
    {
        const int w = area.getWidth(), h = area.getHeight();
        juce::Image out (juce::Image::ARGB, w, h, true);
        juce::Graphics g (out);
        // The source rectangle starts at the area's position, so the background lines up with the
        // window pixels being compared.
        g.drawImage (background(), 0, 0, w, h, area.getX(), area.getY(), w, h);
        if (strip.isValid())
            g.drawImage (strip, 0, 0, w, h, 0, frameTop, w, h);
        return out;
    }

    int countDifferences (const juce::Image& window, juce::Rectangle<int> area, const juce::Image& expected)
    {
        int differing = 0;
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                if (window.getPixelAt (area.getX() + x, area.getY() + y).getARGB()
                    != expected.getPixelAt (x, y).getARGB())
                    ++differing;
        return differing;
    }
}

int shownFrame (const juce::Image& window, juce::Rectangle<int> area, const char* stripName, int frameHeight)
{
    const auto strip = loadCachedImage (findEmbeddedPicture (stripName));
    if (! strip.isValid())
        return -2;

    // The integer division drops a partial frame at the bottom. For example, a 250-row strip with
    // pitch 10 gives frames 0 to 24.
    const int frames = strip.getHeight() / frameHeight;
    for (int k = 0; k < frames; ++k)
        if (countDifferences (window, area, composite (area, strip, k * frameHeight)) == 0)
            return k;
    return -1;
}

int pixelsDifferingFromBackground (const juce::Image& window, juce::Rectangle<int> area)
{
    // A default Image is not valid, so composite draws the bare background only.
    return countDifferences (window, area, composite (area, {}, 0));
}

int pixelsDiffering (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // Clipping b to the area makes its pixel (0, 0) line up with the area's top-left corner in a.
    return countDifferences (a, area, b.getClippedImage (area));
}
