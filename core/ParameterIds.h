#pragma once

#include <juce_core/juce_core.h>

struct ZPedalsProduct;

// Identifiers and host-visible names of every parameter. The fixed ones are
// shared statics; the pedal's knob and switch entries are filled per
// instance from the product, so one framework build serves every pedal.
class ParameterIds
{
public:
    static constexpr int maxSliders = 5;
    static constexpr int maxButtons = 1;

    static const juce::String inputLevelPropStr;
    static const juce::String outputLevelPropStr;
    static const juce::String bypassPropStr;
    static const juce::String pedalSliderParamPrefix;
    static const juce::String pedalButtonParamPrefix;
    static const juce::String inputLevelName;
    static const juce::String outputLevelName;
    static const juce::String bypassName;
    static const juce::Identifier parametersNodeId;

    explicit ParameterIds (const ZPedalsProduct& product);

    // "pslider" + k for k below numSliderIds; the rest stay empty.
    juce::String sliderIds[maxSliders];
    // "pbutton" + 0, also in products without a button (then no parameter carries it).
    juce::String buttonIds[maxButtons];
    // Display names as the product gives them (entries past the used sliders included).
    juce::String sliderNames[maxSliders];
    // Empty when the product has no button.
    juce::String buttonNames[maxButtons];
    // How many sliderIds the product uses (5, or 4 in the phaser).
    int numSliderIds = 0;
};
