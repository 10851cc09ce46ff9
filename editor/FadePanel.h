#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A translucent black cover over the whole window behind the open
// information overlay. Lying above every control, it takes every click
// outside the overlay, so nothing behind it can be used meanwhile.
class FadePanel : public juce::Component
{
public:
    FadePanel() = default;

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0x50000000)); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FadePanel)
};
