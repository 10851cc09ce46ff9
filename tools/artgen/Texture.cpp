/*
 * Generates surface textures as one value in -1..1 per pixel and lays them over existing paint
 * through a shared overlay helper. overlay turns positive values into translucent white and
 * negative values into black in a temporary image drawn at the area's origin. grain, brushed and
 * hammered differ only in how they produce values, each from a juce::Random seeded by the caller,
 * so the same seed and area repeat the pattern. shadow, glow and vignette wrap DropShadow and a
 * radial gradient.
 */
#include "Texture.h"
#include <cmath>
#include <vector>

namespace texture
{
namespace
{
// Draws a per-pixel overlay (value -1..1: dark..light) unscaled with nearest
// sampling, so each value covers exactly one final pixel.
template <typename ValueAt>
void overlay (juce::Graphics& g, juce::Rectangle<int> area, float strength, ValueAt valueAt)
{
    // An empty area returns before any image is made.
    if (area.isEmpty())
        return;
    juce::Image img (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        // BitmapData is scoped so it is released before the image is drawn.
        juce::Image::BitmapData px (img, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                // Values are clamped, so alpha is |v| × strength at most: v 0.5 at strength 0.2
                // gives white at 0.1 alpha.
                const float v = juce::jlimit (-1.0f, 1.0f, valueAt (x, y));
                const auto c = v >= 0.0f ? juce::Colours::white : juce::Colours::black;
                px.setPixelColour (x, y, c.withAlpha (std::abs (v) * strength));
            }
    }
    juce::Graphics::ScopedSaveState state (g);
    // The saved state restores g's resampling setting afterwards; low quality keeps pixels
    // unsmoothed if the context is transformed.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageAt (img, area.getX(), area.getY());
}
} // namespace

void grain (juce::Graphics& g, juce::Rectangle<int> area, float strength, int seed)
{
    juce::Random r (seed);
    // One random draw per pixel in row order, so seed and area size fix the pattern.
    overlay (g, area, strength, [&] (int, int) { return r.nextFloat() * 2.0f - 1.0f; });
}

void brushed (juce::Graphics& g, juce::Rectangle<int> area, float strength, int seed)
{
    juce::Random r (seed);
    const int w = area.getWidth();
    const int h = area.getHeight();
    std::vector<float> values ((size_t) (w * h));
    for (int y = 0; y < h; ++y)
    {
        // A random walk along the row, smoothed: streaks tens of pixels long.
        const float rowTone = r.nextFloat() * 0.8f - 0.4f;
        float v = 0.0f;
        for (int x = 0; x < w; ++x)
        {
            // Each step keeps 93% of the walk and adds up to ±0.35 noise, so a value fades over
            // tens of pixels; the row tone and ±0.2 jitter are added on top and not fed back.
            v = v * 0.93f + (r.nextFloat() * 2.0f - 1.0f) * 0.35f;
            values[(size_t) (y * w + x)] = rowTone + v + (r.nextFloat() - 0.5f) * 0.4f;
        }
    }
    overlay (g, area, strength, [&] (int x, int y) { return values[(size_t) (y * w + x)]; });
}

void hammered (juce::Graphics& g, juce::Rectangle<int> area, float strength, int seed)
{
    // Dimples on a jittered grid, embossed: each one light on the side that
    // faces the upper left, dark on the other. A fine grain on top.
    juce::Random r (seed);
    const int w = area.getWidth();
    const int h = area.getHeight();
    const float cell = 7.0f;
    // Two extra columns and rows, starting one cell before the origin, so dimples also cover the
    // edges: w 20 gives ceil(20/7) + 2 = 5 columns.
    const int cols = (int) std::ceil (w / cell) + 2;
    const int rows = (int) std::ceil (h / cell) + 2;
    std::vector<juce::Point<float>> centres;
    std::vector<float> weights;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
        {
            // Each centre is jittered anywhere within its cell; weights 0.4..1 vary dimple depth.
            centres.push_back ({ (i - 1 + r.nextFloat()) * cell, (j - 1 + r.nextFloat()) * cell });
            weights.push_back (0.4f + 0.6f * r.nextFloat());
        }
    std::vector<float> noise ((size_t) (w * h));
    for (auto& n : noise)
        n = (r.nextFloat() - 0.5f) * 0.35f;

    const auto depthAt = [&] (float x, float y)
    {
        // The +1 matches the extra leading column; only the 3×3 neighbouring centres are summed,
        // and out-of-range ones are skipped.
        const int ci = (int) (x / cell) + 1;
        const int cj = (int) (y / cell) + 1;
        float v = 0.0f;
        for (int j = cj - 1; j <= cj + 1; ++j)
            for (int i = ci - 1; i <= ci + 1; ++i)
            {
                if (i < 0 || j < 0 || i >= cols || j >= rows)
                    continue;
                const auto idx = (size_t) (j * cols + i);
                const float d = centres[idx].getDistanceFrom ({ x, y }) / cell;
                // Gaussian falloff exp(-3d²) with d in cells: a centre one cell away adds weight ×
                // e^-3, about 5%.
                v += weights[idx] * std::exp (-d * d * 3.0f);
            }
        return v;
    };

    overlay (g, area, strength, [&] (int x, int y)
    {
        const float fx = (float) x, fy = (float) y;
        // Depth difference along the diagonal, 0.8 px each way; it is positive where depth grows
        // toward the lower right, and positive values draw light.
        const float slope = depthAt (fx + 0.8f, fy + 0.8f) - depthAt (fx - 0.8f, fy - 0.8f);
        return slope * 2.2f + noise[(size_t) (y * w + x)];
    });
}

void shadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius,
             juce::Point<int> offset)
{
    juce::DropShadow (colour, radius, offset).drawForPath (g, shape);
}

void glow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius)
{
    // A shadow with zero offset, spread evenly round the shape.
    juce::DropShadow (colour, radius, {}).drawForPath (g, shape);
}

void vignette (juce::Graphics& g, juce::Rectangle<float> area, float strength)
{
    // Radial from the centre out to the top-left corner: clear up to 55% of that distance, then
    // darkening to `strength` at the corners.
    juce::ColourGradient grad (juce::Colours::transparentBlack, area.getCentre(),
                               juce::Colours::black.withAlpha (strength),
                               area.getTopLeft(), true);
    grad.addColour (0.55, juce::Colours::transparentBlack);
    g.setGradientFill (grad);
    g.fillRect (area);
}
} // namespace texture
