#pragma once

#include <juce_graphics/juce_graphics.h>

// Small pieces of hardware that sit on panels and enclosures. The light
// always comes from the upper left.
namespace hardware
{
using juce::Colour;
using juce::Graphics;
using juce::Point;

// A cross-head screw, slot turned by `angle` radians.
void screw (Graphics& g, Point<float> centre, float radius, float angle);

// A polished ring (bezel) between two radii, e.g. around an LED or a jewel.
void bezelRing (Graphics& g, Point<float> centre, float outerRadius, float innerRadius);

// A round recess in a panel, lit from the upper left.
void well (Graphics& g, Point<float> centre, float radius, Colour panel, float depth);

// A rectangular recess with a bevelled rim.
void recess (Graphics& g, juce::Rectangle<float> area, float corner, Colour inside, float depth);

// A raised plate with a bevelled edge.
void plate (Graphics& g, juce::Rectangle<float> area, float corner, Colour face, float bevel);

// A hexagonal nut seen from above.
void hexNut (Graphics& g, Point<float> centre, float radius, float angle, Colour metal);

// A quarter-inch jack socket on the side of an enclosure, with a cable plug
// going off towards `cableEnd`.
void jackWithCable (Graphics& g, Point<float> socket, bool onLeftSide, Point<float> cableEnd,
                    Colour cable);

// Linear blend of two colours (0 = a, 1 = b).
inline Colour mix (Colour a, Colour b, float amount) { return a.interpolatedWith (b, amount); }
} // namespace hardware
