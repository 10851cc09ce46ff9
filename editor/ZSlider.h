#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A slider drawn from an image strip (frames stacked vertically, minimum at
// the top). The creating panel points it at the embedded PNG before the first
// paint; the slider never owns the bytes.
class ZSlider : public juce::Slider
{
public:
    ZSlider() = default;
    ~ZSlider() override = default;

    const char* imageData = nullptr;
    int imageSize = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZSlider)
};
