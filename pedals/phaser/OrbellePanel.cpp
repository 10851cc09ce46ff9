/*
 * Builds the phaser's editor face: three momentary preset switches and four horizontal sliders
 * attached to the tree's parameters, drawn from embedded pictures at fixed main-panel positions.
 * The audio side hands over the running speed through setData, which stores it and repaints. Paint
 * then picks a frame row in the LED strip and in the lens image through OrbellePanelDisplay.
 * Preset clicks only write parameters, so the lit preset is worked out again from the Speed slider
 * and the bypass parameter every time it is needed.
 */
#include "pedals/phaser/OrbellePanel.h"
#include "core/ParameterIds.h"
#include "core/ZorvaneUtils.h"
#include "editor/EmbeddedPicture.h"
#include "pedals/phaser/OrbellePanelDisplay.h"

// Indexed by slider position, so the order must match sliders and sliderIds: Speed, Bias, Depth,
// Ramp.
const juce::String OrbellePanel::slidersTooltipString[OrbellePanel::numSliders] = {
    "Adjust phaser speed",
    "Adjust phaser bias",
    "Adjust phaser depth",
    "Adjust ramp time - Set how quickly the phaser speed responds to changes"
};

const juce::String OrbellePanel::phaseButtonTooltipString[OrbellePanel::numPresets] = {
    "Select the 'SLOW PHASE' preset",
    "Select the 'MEDIUM PHASE' preset",
    "Select the 'FAST PHASE' preset"
};

namespace
{
    // Positions in main-panel coordinates.
    constexpr int presetSwitchSize = 48;
    // Entry k belongs to preset k, the same index applyPreset hands to presetSpeed.
    constexpr int presetSwitchX[] = { 72, 216, 360 };
    constexpr int presetSwitchY = 294;
    constexpr const char* presetSwitchPictures[] = { "SwitchSlow_png", "SwitchMedium_png", "SwitchFast_png" };

    const juce::Rectangle<int> sliderAreas[] = { { 67, 495, 346, 33 },    // Speed
                                                 { 67, 552, 114, 33 },    // Bias
                                                 { 183, 552, 114, 33 },   // Depth
                                                 { 297, 552, 114, 33 } }; // Ramp
    constexpr const char* sliderPictures[] = { "KnobSpeed_png", "KnobBias_png", "KnobDepth_png", "KnobRamp_png" };

    // Each area is one frame tall; paint chooses which row of the taller strip fills it.
    const juce::Rectangle<int> speedLedArea { 67, 475, 346, OrbellePanelDisplay::ledFrameHeight };
    const juce::Rectangle<int> lensArea { 68, 216, 344, OrbellePanelDisplay::lensFrameHeight };

    constexpr const char* speedLedPicture = "LedSpeed_png";
    constexpr const char* lensPicture = "OrbelleLenses_png";

    // A preset puts the other three sliders back to their middle.
    constexpr float presetNeutralValue = 0.5f;
}

OrbellePanel::OrbellePanel (juce::AudioProcessorValueTreeState& tree, const ParameterIds& parameterIds)
    : parameters (tree)
{
    const ParameterIds* ids = &parameterIds;   // the processor's; it outlives the editor

    for (int k = 0; k < numPresets; ++k)
    {
        auto& button = presetSwitches[k];
        button = std::make_unique<ZToggleButton>();
        button->imageRow = 0;
        // A momentary switch acting on release, like a real pedal's preset buttons.
        button->setClickingTogglesState (false);
        // k is captured by value, so each switch applies its own preset.
        button->onClick = [this, k, ids] { applyPreset (k, *ids); };
        button->setTooltip (phaseButtonTooltipString[k]);
        button->setLookAndFeel (&switchLookAndFeel);
        addAndMakeVisible (*button);
    }
    for (int k = 0; k < numPresets; ++k)
        setControlPicture (*presetSwitches[k], findEmbeddedPicture (presetSwitchPictures[k]));

    for (int k = 0; k < getNbSliders(); ++k)
    {
        auto& slider = sliders[k];
        slider = std::make_unique<ZSlider>();
        slider->setRange (0.0, 1.0, 0.0);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider->setValue (0.5, juce::dontSendNotification);
        slider->setTooltip (slidersTooltipString[k]);
        slider->setSliderStyle (juce::Slider::LinearHorizontal);
        slider->setLookAndFeel (&sliderLookAndFeel);
        addAndMakeVisible (*slider);
    }
    for (int k = 0; k < getNbSliders(); ++k)
        setControlPicture (*sliders[k], findEmbeddedPicture (sliderPictures[k]));

    // The attachments bring each slider to its parameter's value at once.
    for (int k = 0; k < getNbSliders(); ++k)
        sliderAttachments[k] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            parameters, parameterIds.sliderIds[k], *sliders[k]);
}

OrbellePanel::~OrbellePanel()
{
    // presetSwitches are declared before switchLookAndFeel, so they outlive it during member
    // destruction; detaching here keeps them from pointing at a destroyed look-and-feel.
    for (auto& button : presetSwitches)
        button->setLookAndFeel (nullptr);
    for (int k = 0; k < getNbSliders(); ++k)
        sliders[k]->setLookAndFeel (nullptr);
    // The members then go in reverse order: each attachment before its slider.
}

void OrbellePanel::resized()
{
    // The layout tables are in main-panel coordinates; subtracting this panel's top converts them,
    // e.g. a switch at 294 with the panel at y 200 lands at 94.
    const int y0 = getY();

    for (int k = 0; k < numPresets; ++k)
        presetSwitches[k]->setBounds (presetSwitchX[k], presetSwitchY - y0, presetSwitchSize, presetSwitchSize);
    for (int k = 0; k < getNbSliders(); ++k)
        sliders[k]->setBounds (sliderAreas[k].translated (0, -y0));
}

void OrbellePanel::setData (double* data, int count)
{
    // Missing or empty data keeps the previous speed, but the panel still repaints.
    if (data != nullptr && count > 0)
        speedIndicator = (float) data[0];

    repaint();
}

bool OrbellePanel::isBypassed() const
{
    // A missing parameter counts as not bypassed; otherwise any value above 0.5 does.
    const auto* raw = parameters.getRawParameterValue (ParameterIds::bypassPropStr);
    return raw != nullptr && raw->load() > 0.5f;
}

int OrbellePanel::currentLitPreset() const
{
    // Speed 0.5 matches presetSpeed(1) = 1/3 + 1/6, so MEDIUM is lit.
    return OrbellePanelDisplay::litPreset (isBypassed(), (float) sliders[0]->getValue());
}

void OrbellePanel::paint (juce::Graphics& g)
{
    // Nothing is filled: the main panel's background shows around the two pictures.
    const bool bypassed = isBypassed();
    const int y0 = getY();

    const auto led = loadCachedImage (findEmbeddedPicture (speedLedPicture));
    // For a 132-pixel strip there are 10 speed frames; a speed of 0.5 scales to 4.99995, frame 4,
    // row 12 × 5 = 60.
    const int ledRow = OrbellePanelDisplay::speedLedRow (bypassed, speedIndicator, led.getHeight());
    const auto ledAt = speedLedArea.translated (0, -y0);
    // The source rectangle has the destination's size, so the picture is copied unscaled.
    g.drawImage (led, ledAt.getX(), ledAt.getY(), ledAt.getWidth(), ledAt.getHeight(),
                 0, ledRow, ledAt.getWidth(), ledAt.getHeight());

    // With no preset lit and a speed of 0.7, the frame is 2 and the row is 54 × (1 + 3 + 2) = 324.
    const int lensRow = OrbellePanelDisplay::lensRow (bypassed, currentLitPreset(), speedIndicator);
    const auto lensAt = lensArea.translated (0, -y0);
    g.drawImage (loadCachedImage (findEmbeddedPicture (lensPicture)),
                 lensAt.getX(), lensAt.getY(), lensAt.getWidth(), lensAt.getHeight(),
                 0, lensRow, lensAt.getWidth(), lensAt.getHeight());
}

void OrbellePanel::applyPreset (int preset, const ParameterIds& parameterIds)
{
    // Clicking the preset that is already lit switches the pedal off.
    if (currentLitPreset() == preset)
    {
        ZorvaneUtils::setParamValue (parameters, ParameterIds::bypassPropStr, 1.0f);
        return;
    }

    // Any other click turns the pedal on first, then sets Speed to the preset's value, so that
    // preset is lit afterwards.
    if (isBypassed())
        ZorvaneUtils::setParamValue (parameters, ParameterIds::bypassPropStr, 0.0f);

    ZorvaneUtils::setParamValue (parameters, parameterIds.sliderIds[0], OrbellePanelDisplay::presetSpeed (preset));

    // Starts at 1 because index 0, Speed, was set above.
    for (int k = 1; k < numSliders; ++k)
        ZorvaneUtils::setParamValue (parameters, parameterIds.sliderIds[k], presetNeutralValue);
}
