/*
 * Defines the identifier and display-name strings that every instance shares, and fills each
 * instance's slider and button entries from the product it is given.
 */
#include "core/ParameterIds.h"

#include "core/ZPedalsProduct.h"

const juce::String ParameterIds::inputLevelPropStr ("inlevel");
const juce::String ParameterIds::outputLevelPropStr ("outlevel");
const juce::String ParameterIds::bypassPropStr ("pbypass");
const juce::String ParameterIds::pedalSliderParamPrefix ("pslider");
const juce::String ParameterIds::pedalButtonParamPrefix ("pbutton");
const juce::String ParameterIds::inputLevelName ("Input Level");
const juce::String ParameterIds::outputLevelName ("Output Level");
const juce::String ParameterIds::bypassName ("Pedal Bypass");
const juce::Identifier ParameterIds::parametersNodeId ("Parameters");

ParameterIds::ParameterIds (const ZPedalsProduct& product)
    : numSliderIds (juce::jlimit (0, maxSliders, product.numSliderIds))
{
    // Identifiers exist only for the sliders in use, so a product with 4 sliders gets "pslider0"
    // to "pslider3", and slot 4 stays empty.
    for (int k = 0; k < numSliderIds; ++k)
        sliderIds[k] = pedalSliderParamPrefix + juce::String (k);

    // A null product name leaves that slot empty.
    for (int k = 0; k < maxSliders; ++k)
        if (product.sliderNames[k] != nullptr)
            sliderNames[k] = juce::String (juce::CharPointer_UTF8 (product.sliderNames[k]));

    // The button identifier is set even when the product has no button.
    buttonIds[0] = pedalButtonParamPrefix + juce::String (0);

    if (product.buttonName != nullptr)
        buttonNames[0] = juce::String (juce::CharPointer_UTF8 (product.buttonName));
}
