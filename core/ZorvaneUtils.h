#pragma once

#include <juce_core/juce_core.h>

namespace juce { class AudioProcessorValueTreeState; }

namespace ZorvaneUtils
{
// Value of the run of ASCII digits (0-9 only) at the end of text, as atoi
// reads it: 0 when text does not end in a digit, INT_MAX when the run is too
// large for an int. Allocates nothing, so the audio thread may call it.
int getLastDigitsFromString (const juce::String& text) noexcept;

// Sets one parameter as a complete host gesture (begin, set, end), with the
// normalised value clamped to 0..1. Unknown IDs are ignored. Message thread.
void setParamValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId, float value);
} // namespace ZorvaneUtils
