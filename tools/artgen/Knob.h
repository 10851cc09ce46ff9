#pragma once

#include <juce_graphics/juce_graphics.h>

// Rotary knobs seen from above. Angles are in radians, 0 pointing straight
// up and growing clockwise; a strip turns from -135 to +135 degrees.
namespace knob
{
using juce::Colour;
using juce::Graphics;
using juce::Point;

constexpr float sweepDegrees = 270.0f;

// Angle of frame `index` of `count`: frame 0 at the minimum (lower left),
// the last frame at the maximum (lower right).
float angleOfFrame (int index, int count);

// Unit vector of an angle on screen (y grows downwards).
Point<float> direction (float angle);

struct SkirtedStyle
{
    float skirtRadius = 28.0f;   // outer skirt; 0 for a knob without skirt
    float capRadius = 19.0f;     // the top of the knob
    Colour body { 0xff1b1b1d };  // skirt and knurled side
    Colour cap { 0xff222226 };   // top face (ignored when metalCap)
    bool metalCap = false;       // machined, brushed aluminium top
    Colour metal { 0xffc9ccd0 };
    int knurls = 36;             // ridges around the side of the top
    Colour pointer { 0xfff4f1e8 };
    Colour capPointer { 0xfff4f1e8 }; // the line across the top
    bool pointerOnSkirt = true;  // indicator line on the skirt as well
    float pointerWidth = 2.2f;
    float shadowOffset = 2.5f;
};

void drawSkirted (Graphics& g, Point<float> centre, float angle, const SkirtedStyle& style);

struct ChickenHeadStyle
{
    float length = 25.0f;        // centre to the pointer's tip
    float hubRadius = 12.5f;
    Colour body { 0xfff0e6cf };  // cream Bakelite
    Colour line { 0xff1a1a1a };  // inlaid pointer line
};

void drawChickenHead (Graphics& g, Point<float> centre, float angle, const ChickenHeadStyle& style);

// A printed scale around a knob: `ticks` marks across the sweep between radii
// r0 and r1; the end marks a little longer.
void drawScale (Graphics& g, Point<float> centre, float r0, float r1, int ticks, Colour colour,
                float thickness);

// Printed dots instead of marks.
void drawDotScale (Graphics& g, Point<float> centre, float radius, int dots, Colour colour, float dotRadius);
} // namespace knob
