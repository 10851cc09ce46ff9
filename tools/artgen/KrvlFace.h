#pragma once

#include "Canvas.h"
#include "Enclosure.h"
#include "Products.h"
#include "RackArt.h"
#include <functional>

// The face shared by the drive and the high-gain pedals: five knobs, the
// cabinet switch, the LED and the footswitch at the same places, printed and
// finished in each product's own style.
namespace krvl
{
struct FaceStyle
{
    rack::Style rack;
    enclosure::Floor floor = enclosure::Floor::carpet;
    juce::Colour floorTone;
    juce::Colour cable { 0xff1a1a1a };
    enclosure::Style box;
    juce::Colour ink;                 // printed legends and scales
    juce::String labelFont { "Liberation Sans" };
    float labelHeight = 11.0f;
    float labelTracking = 0.14f;
    juce::Colour metal { 0xffc8cbd0 }; // footswitch and toggle hardware
    juce::Colour ledHue { 0xffff2a1a };

    // Extra printing under the legends (stripes, frames), then the logo
    // in its area below the footswitch.
    std::function<void (juce::Graphics&)> decorate;
    std::function<void (juce::Graphics&, juce::Rectangle<float> area)> logo;
};

inline const juce::Rectangle<float> enclosureArea { 84.0f, 178.0f, 312.0f, 472.0f };
inline const juce::Rectangle<float> logoArea { 100.0f, 518.0f, 280.0f, 116.0f };

// Draws the whole background at its final scale (kept large so the
// per-product strips can be cut from it).
void drawBackground (Canvas& canvas, const FaceStyle& style);

// Adds the product's background, footswitch, cabinet switch and LED strips.
void addPictures (PictureSet& out, const FaceStyle& style, const juce::String& backgroundName,
                  const juce::String& footswitchName, const juce::String& cabSwitchName, const juce::String& ledName);
} // namespace krvl
