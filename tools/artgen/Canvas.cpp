/*
 * Draws at scale times the final size through a juce::Graphics whose transform maps final pixel
 * coordinates onto the large image. image() then averages each scale-by-scale block back to one
 * pixel. Opaque surfaces start black and lose their alpha channel at the end.
 */
#include "Canvas.h"

Canvas::Canvas (int width, int height, bool withAlpha, int scale)
    : w (width), h (height), s (scale), alpha (withAlpha),
      big (juce::Image::ARGB, width * scale, height * scale, true)
{
    if (! alpha)
        big.clear (big.getBounds(), juce::Colours::black);
    makeGraphics();
}

// area is in final pixels, and multiplied by the scale it must lie inside the large image.
// createCopy gives this canvas its own pixels, since a clipped JUCE image shares the source's data
// and drawing would otherwise mark the backdrop.
Canvas::Canvas (const Canvas& backdrop, juce::Rectangle<int> area)
    : w (area.getWidth()), h (area.getHeight()), s (backdrop.s), alpha (backdrop.alpha),
      big (backdrop.big.getClippedImage (area * backdrop.s).createCopy())
{
    jassert (backdrop.big.getBounds().contains (area * backdrop.s));
    makeGraphics();
}

void Canvas::makeGraphics()
{
    graphics = std::make_unique<juce::Graphics> (big);
    graphics->addTransform (juce::AffineTransform::scale ((float) s));
    graphics->setImageResamplingQuality (juce::Graphics::highResamplingQuality);
}

juce::Image Canvas::image() const
{
    auto small = downsample (big, s);
    return alpha ? small : small.convertedToFormat (juce::Image::RGB);
}

juce::Image downsample (const juce::Image& source, int factor)
{
    const auto src = source.convertedToFormat (juce::Image::ARGB);
    const int outW = src.getWidth() / factor;
    const int outH = src.getHeight() / factor;
    juce::Image out (juce::Image::ARGB, outW, outH, false);

    const juce::Image::BitmapData in (src, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (out, juce::Image::BitmapData::writeOnly);
    // The rounded mean: with factor 4, count is 16, and a channel sum of 24 gives (24 + 8) / 16 =
    // 2. Source widths and heights that are not multiples of factor drop their last partial block.
    const int count = factor * factor;

    for (int y = 0; y < outH; ++y)
    {
        for (int x = 0; x < outW; ++x)
        {
            int sum[4] = { 0, 0, 0, 0 };
            for (int dy = 0; dy < factor; ++dy)
            {
                const auto* p = in.getPixelPointer (x * factor, y * factor + dy);
                for (int dx = 0; dx < factor; ++dx, p += in.pixelStride)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
            }
            auto* q = dst.getPixelPointer (x, y);
            for (int c = 0; c < 4; ++c)
                q[c] = (juce::uint8) ((sum[c] + count / 2) / count);
        }
    }
    return out;
}
