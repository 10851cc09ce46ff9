#pragma once

#include <juce_graphics/juce_graphics.h>

// Switches and buttons seen from above.
namespace switches
{
using juce::Colour;
using juce::Graphics;
using juce::Point;

// A metal stomp switch: washer, hex nut and round plunger. Held down, the
// plunger sinks into the nut.
void drawFootswitch (Graphics& g, Point<float> centre, bool held, Colour metal);

// A bat-handle toggle switch on its nut, lever up when on.
void drawToggle (Graphics& g, Point<float> centre, bool on, Colour metal);

// A round push button with a coloured cap in a chrome bezel.
void drawRoundButton (Graphics& g, Point<float> centre, float radius, bool held, Colour cap);

// A rectangular hardware button with a legend and a small indicator lamp.
struct PanelButtonStyle
{
    Colour face { 0xff2b2d31 };
    Colour legend { 0xffd9d9d9 };
    Colour lamp { 0xffff3b2a };
    juce::String fontName { "Liberation Sans" };
    float fontHeight = 12.0f;
    float corner = 4.0f;
    bool withLamp = true;
};

// `lit` lights the lamp and the legend; `held` sinks the button.
void drawPanelButton (Graphics& g, juce::Rectangle<float> area, const juce::String& legend, bool lit,
                      bool held, const PanelButtonStyle& style);
} // namespace switches
