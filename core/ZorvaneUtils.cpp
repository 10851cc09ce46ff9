/*
 * Two helpers: a reader for the decimal number a string ends with, found without allocating, and a
 * setter that hands one normalised parameter value to the host as a whole gesture.
 */
#include "core/ZorvaneUtils.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <climits>

namespace ZorvaneUtils
{
int getLastDigitsFromString (const juce::String& text) noexcept
{
    // One forward pass over the code points, remembering where the current
    // digit run began; a non-digit ends the run.
    auto runStart = text.getCharPointer();
    bool inRun = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto here = p;
        const auto c = p.getAndAdvance();
        const bool isDigit = c >= '0' && c <= '9';

        if (isDigit && ! inRun)
            runStart = here;

        inRun = isDigit;
    }

    // For example, "Gain12" ends the scan with inRun true and runStart at '1', giving 12; "12a"
    // ends with inRun false and gives 0.
    if (! inRun)
        return 0;

    std::int64_t value = 0;

    for (auto p = runStart; ! p.isEmpty();)
    {
        // Every character from runStart on is a digit; checking after each step keeps value below
        // 10 × INT_MAX, well inside int64.
        value = value * 10 + (p.getAndAdvance() - '0');

        if (value > INT_MAX)
            return INT_MAX;
    }

    return static_cast<int> (value);
}

void setParamValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId, float value)
{
    auto* parameter = parameters.getParameter (parameterId);

    if (parameter == nullptr)
        return;

    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (clamped);
    parameter->endChangeGesture();
}
} // namespace ZorvaneUtils
