/*
 * Defines the shared constants declared in ZPedals.h: the version string, the pedal name read from
 * the product description, two greys, the about text with two web addresses, and the tooltip texts
 * of the editor's controls.
 */
#include "core/ZPedals.h"

#include "core/ZPedalsProduct.h"

namespace ZPedals
{
// Every product uses this one version string; only pedalName comes from the product.
const juce::String productVersion ("1.3.1");
// Products hand out thisProduct() as a constant, so it can be read while
// the plug-in file is still initialising.
const juce::String pedalName (juce::CharPointer_UTF8 (thisProduct().pedalName));

// juce::Colour reads 0xAARRGGBB, so both greys are fully opaque, with equal red, green and blue.
const juce::Colour LightGrey (0xffd9d9d9);
const juce::Colour DarkGrey (0xff424242);

const juce::String copyrightText ("Floorline pedals by Zorvane. All rights reserved.");
const juce::String ZorvaneURL ("https://www.zorvane.example");
const juce::String ZorvaneSupportURL ("https://www.zorvane.example/support");

// These are the tooltips, one per control of the editor.
const juce::String inputSliderTooltipString ("Input level: how hard the signal hits the pedal");
const juce::String inputVuMeterTooltipString ("Input meter: peak level going into the pedal");
const juce::String outputSliderTooltipString ("Output level: volume after the pedal");
const juce::String outputVuMeterTooltipString ("Output meter: peak level leaving the plug-in");
const juce::String bypassTooltipString ("Switch the pedal on or off (levels and meters stay active)");
const juce::String infoTooltipString ("Show version and links");
const juce::String tooltipTooltipString ("Turn these help texts on or off");
const juce::String visitZorvaneTooltipString ("Open the Zorvane web site in your browser");
const juce::String contactZorvaneTooltipString ("Open the Zorvane support page in your browser");
const juce::String exitInfoTooltipString ("Back to the pedal");
} // namespace ZPedals
