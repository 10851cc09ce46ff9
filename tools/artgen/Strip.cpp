/*
 * Builds a vertical strip image by calling a per-frame renderer `count` times and drawing each
 * result at y = index × frameHeight. makeStrip renders every frame on a fresh transparent canvas.
 * makeStripOver renders each frame on a canvas copied from a backdrop region. Both share the
 * stacking loop in `stack`.
 */
#include "Strip.h"

namespace
{
juce::Image stack (int frameWidth, int frameHeight, int count, bool alpha,
                   const std::function<juce::Image (int)>& renderFrame)
{
    // The strip starts cleared (last argument true), and frame i lands at y = i × frameHeight, so
    // frame 2 of 64-pixel frames starts at y 128.
    juce::Image strip (alpha ? juce::Image::ARGB : juce::Image::RGB, frameWidth, frameHeight * count, true);
    for (int i = 0; i < count; ++i)
    {
        const auto frame = renderFrame (i);
        // Each rendered frame must match the frame size; the check runs only in debug builds.
        jassert (frame.getWidth() == frameWidth && frame.getHeight() == frameHeight);
        juce::Graphics g (strip);
        g.drawImageAt (frame, 0, i * frameHeight);
    }
    return strip;
}
} // namespace

juce::Image makeStrip (int frameWidth, int frameHeight, int count, const FramePainter& drawFrame)
{
    return stack (frameWidth, frameHeight, count, true, [&] (int i)
    {
        Canvas c (frameWidth, frameHeight, true);
        drawFrame (c.g(), i, count);
        return c.image();
    });
}

juce::Image makeStripOver (const Canvas& backdrop, juce::Rectangle<int> area, int count,
                           const FramePainter& drawFrame)
{
    return stack (area.getWidth(), area.getHeight(), count, false, [&] (int i)
    {
        Canvas c (backdrop, area);
        drawFrame (c.g(), i, count);
        return c.image();
    });
}
