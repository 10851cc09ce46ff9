#pragma once

#include "Canvas.h"
#include <functional>

// Builds an image strip: frames stacked vertically, frame 0 at the top.
// drawFrame paints frame `index` of `count` on a canvas of the frame's size.
using FramePainter = std::function<void (juce::Graphics& g, int index, int count)>;

// Frames on a transparent ground (strips with an alpha channel).
juce::Image makeStrip (int frameWidth, int frameHeight, int count, const FramePainter& drawFrame);

// Opaque frames whose ground is a copy of `backdrop` at `area`: a control
// drawn unscaled at that place over that picture blends into it.
juce::Image makeStripOver (const Canvas& backdrop, juce::Rectangle<int> area, int count,
                           const FramePainter& drawFrame);
