#pragma once

#include <juce_graphics/juce_graphics.h>

// The framework's shared constants. Created when the plug-in file loads and
// never changed, so any thread may read them. Only pedalName differs
// between the products.
namespace ZPedals
{
extern const juce::String productVersion;
extern const juce::String pedalName;

extern const juce::Colour LightGrey;
extern const juce::Colour DarkGrey;

extern const juce::String copyrightText;
extern const juce::String ZorvaneURL;
extern const juce::String ZorvaneSupportURL;

extern const juce::String inputSliderTooltipString;
extern const juce::String inputVuMeterTooltipString;
extern const juce::String outputSliderTooltipString;
extern const juce::String outputVuMeterTooltipString;
extern const juce::String bypassTooltipString;
extern const juce::String infoTooltipString;
extern const juce::String tooltipTooltipString;
extern const juce::String visitZorvaneTooltipString;
extern const juce::String contactZorvaneTooltipString;
extern const juce::String exitInfoTooltipString;
} // namespace ZPedals
