#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The face of a product's pedal, placed by the main panel below the top bar.
// A product with a core processor receives its display values through
// setData on every editor tick.
class PedalPanel : public juce::Component
{
public:
    ~PedalPanel() override = default;

    virtual int getNbSliders() const = 0;
    virtual int getNbButtons() const = 0;
    virtual void setData (double* /*data*/, int /*count*/) {}
};
