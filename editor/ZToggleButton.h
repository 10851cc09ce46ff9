#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A button drawn from an image strip of off/on (or rest/held) frame pairs.
// imageRow picks the pair a push-button look draws: frames 2 * imageRow and
// 2 * imageRow + 1. The bytes belong to the plug-in file, not to the button.
class ZToggleButton : public juce::ToggleButton
{
public:
    ZToggleButton() = default;
    ~ZToggleButton() override = default;

    const char* imageData = nullptr;
    int imageSize = 0;
    int imageRow = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZToggleButton)
};
