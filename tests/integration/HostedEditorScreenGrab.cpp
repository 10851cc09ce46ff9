// Reading the screen straight from the X server, through JUCE's own X11
// connection: kept apart because the X11 headers clash with GoogleTest's.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

namespace hosted_editor
{
juce::Image grabScreenArea (juce::Rectangle<int> area)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr || area.isEmpty())
        return {};

    auto* x11 = juce::X11Symbols::getInstance();
    XImage* grabbed = nullptr;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        // Our own requests first; the plug-in draws over a connection of its own.
        x11->xSync (display, False);
        const auto root = x11->xDefaultRootWindow (display);
        ::Window rootReturn {};
        int x = 0, y = 0;
        unsigned int width = 0, height = 0, border = 0, depth = 0;

        if (x11->xGetGeometry (display, root, &rootReturn, &x, &y, &width, &height, &border, &depth) == 0)
            return {};

        area = area.getIntersection ({ 0, 0, (int) width, (int) height });

        if (area.isEmpty())
            return {};

        grabbed = x11->xGetImage (display, root, area.getX(), area.getY(), (unsigned int) area.getWidth(),
                                  (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    }

    if (grabbed == nullptr)
        return {};

    // A channel's 8-bit value from a pixel, whatever the visual's masks.
    auto channel = [] (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return (juce::uint8) 0;

        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;

        return (juce::uint8) (((pixel & mask) >> shift) * 255 / (mask >> shift));
    };

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    {
        juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto p = XGetPixel (grabbed, x, y);
                out.setPixelColour (x, y, juce::Colour (channel (p, grabbed->red_mask), channel (p, grabbed->green_mask),
                                                        channel (p, grabbed->blue_mask)));
            }
    }

    XDestroyImage (grabbed);
    return image;
}
} // namespace hosted_editor
