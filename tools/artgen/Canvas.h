#pragma once

#include <juce_graphics/juce_graphics.h>
#include <memory>

// A drawing surface that works in final pixel coordinates but renders at a
// multiple of the final size; image() box-filters it down. Drawing that large
// and averaging gives clean edges on every shape, line and letter.
class Canvas
{
public:
    static constexpr int defaultScale = 4;

    // A fresh surface: transparent when withAlpha, else opaque black.
    Canvas (int width, int height, bool withAlpha, int scale = defaultScale);

    // A surface that starts as a copy of part of another one (same scale),
    // so that a control drawn on it sits on exactly the pixels behind it.
    Canvas (const Canvas& backdrop, juce::Rectangle<int> area);

    Canvas (const Canvas&) = delete;
    Canvas& operator= (const Canvas&) = delete;

    juce::Graphics& g() { return *graphics; }
    int width() const  { return w; }
    int height() const { return h; }
    int scale() const  { return s; }
    bool hasAlpha() const { return alpha; }
    juce::Rectangle<float> bounds() const { return { 0.0f, 0.0f, (float) w, (float) h }; }

    // The large image itself, for pixel-level effects.
    juce::Image& large() { return big; }
    const juce::Image& large() const { return big; }

    // The final picture: ARGB when the surface has alpha, RGB otherwise.
    juce::Image image() const;

private:
    void makeGraphics();

    int w, h, s;
    bool alpha;
    juce::Image big;
    std::unique_ptr<juce::Graphics> graphics;
};

// Box-filters an ARGB image down by an integer factor (premultiplied
// averages, so edges against transparency stay clean).
juce::Image downsample (const juce::Image& source, int factor);
