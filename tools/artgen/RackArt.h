#pragma once

#include <juce_graphics/juce_graphics.h>

// The top section of every product's window: a rack unit holding the input
// and output modules (knob well, scale and meter window) and the centre
// module behind the bypass and information buttons. It is the same in every
// product except for the product name in the centre module, which lies clear
// of every control, so the shared meter, button and level-knob strips blend
// into every product's background.
namespace rack
{
constexpr int height = 172;

struct Style
{
    juce::String productName;                 // empty: no name (for the shared strips)
    juce::Colour nameColour { 0xffd9d9d9 };
    juce::String nameFont { "Liberation Sans" };
    bool nameItalic = false;
};

void draw (juce::Graphics& g, const Style& style);
} // namespace rack
