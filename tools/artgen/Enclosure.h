#pragma once

#include <juce_graphics/juce_graphics.h>
#include <functional>

// The painted metal box of a pedal and the floor it stands on.
namespace enclosure
{
enum class Finish { smooth, speckled, hammered, sparkle };

struct Style
{
    juce::Colour paint;
    juce::Colour paintShade;      // lower right of the face
    Finish finish = Finish::speckled;
    float finishStrength = 0.08f;
    float corner = 16.0f;
    float bevel = 5.0f;           // width of the rounded edge band
    float screwInset = 13.0f;     // 0: no screws on the face
    int seed = 1;
};

// Draws the box with its shadow; `face` receives the drawing of the printed
// face, clipped to the box.
void draw (juce::Graphics& g, juce::Rectangle<float> area, const Style& style,
           const std::function<void (juce::Graphics&)>& face = {});

enum class Floor { carpet, treadPlate, wood };

// Fills the area below the rack with the surface the pedal stands on.
void drawFloor (juce::Graphics& g, juce::Rectangle<float> area, Floor kind, juce::Colour tone, int seed);
} // namespace enclosure
