/*
 * Builds one pedal's face: five rotary knobs, a cabinet toggle, a bypass footswitch and a painted
 * LED, each control bound to a parameter. The position tables are in main-panel coordinates, and
 * resized and paint shift them by the panel's own y. Every control is set up before any attachment
 * is made, so the attachments then set the controls from the stored parameter values. The
 * destructor only detaches the look-and-feels; member order handles the rest.
 */
#include "editor/KRVLPanel.h"
#include "core/ParameterIds.h"
#include "core/ZPedals.h"
#include "core/ZPedalsProduct.h"

// Entry k describes slider k. It must follow the order of parameterIds.sliderIds and of the knob
// position and picture tables.
const juce::String KRVLPanel::slidersTooltipString[KRVLPanel::numSliders] = {
    "Gain - how hard the pedal drives its clipping stages",
    "Bass - cut or boost the low frequencies",
    "Middle - cut or boost the middle frequencies",
    "Treble - cut or boost the high frequencies",
    "Level - the pedal's output volume"
};

const juce::String KRVLPanel::buttonsTooltipString[KRVLPanel::numButtons] = {
    "Cabinet simulation on/off - use it when playing into a mixer or headphones"
};

namespace
{
    // Positions in main-panel coordinates.
    constexpr int knobSize = 72;
    // The knob tables are indexed alike: gain, bass, middle, treble, level.
    constexpr int knobX[] = { 100, 131, 204, 277, 307 };
    constexpr int knobY[] = { 270, 198, 198, 198, 270 };
    constexpr const char* knobPictures[] = { "KnobKRVLGain_png", "KnobKRVLBass_png", "KnobKRVLMiddle_png",
                                             "KnobKRVLTreble_png", "KnobKRVLLevel_png" };

    const juce::Rectangle<int> cabSwitchArea { 216, 296, 50, 50 };
    const juce::Rectangle<int> footswitchArea { 202, 432, 75, 75 };
    const juce::Rectangle<int> ledArea { 232, 366, 15, 15 };
}

KRVLPanel::KRVLPanel (juce::AudioProcessorValueTreeState& tree, const ParameterIds& parameterIds)
    : parameters (tree),
      ledPicture (findEmbeddedPicture (thisProduct().ledResource))
{
    // All buttons share this setup. Only button 0, the cabinet switch, then gets a picture, a
    // look-and-feel and an attachment.
    for (int k = 0; k < getNbButtons(); ++k)
    {
        buttons[k] = std::make_unique<ZToggleButton>();
        buttons[k]->setClickingTogglesState (true);
        buttons[k]->setTriggeredOnMouseDown (true);
        buttons[k]->onClick = [this] { repaint(); };
        buttons[k]->setTooltip (buttonsTooltipString[k]);
        addAndMakeVisible (*buttons[k]);
    }
    setControlPicture (*buttons[0], findEmbeddedPicture (thisProduct().cabSwitchResource));
    buttons[0]->setLookAndFeel (&buttonLookAndFeel);

    for (int k = 0; k < getNbSliders(); ++k)
    {
        sliders[k] = std::make_unique<ZSlider>();
        sliders[k]->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        sliders[k]->setLookAndFeel (&knobLookAndFeel);
        // The continuous 0–1 range and the 0.5 value apply only until the attachment made below
        // takes over the slider.
        sliders[k]->setRange (0.0, 1.0, 0.0);
        sliders[k]->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        sliders[k]->setValue (0.5, juce::dontSendNotification);
        sliders[k]->setTooltip (slidersTooltipString[k]);
        addAndMakeVisible (*sliders[k]);
    }
    for (int k = 0; k < getNbSliders(); ++k)
        setControlPicture (*sliders[k], findEmbeddedPicture (knobPictures[k]));

    bypassSwitch = std::make_unique<ZToggleButton>();
    bypassSwitch->setClickingTogglesState (true);
    bypassSwitch->setTriggeredOnMouseDown (true);
    // Every state change, the attachment's included, moves the LED.
    bypassSwitch->onStateChange = [this] { repaint(); };
    bypassSwitch->setTooltip (ZPedals::bypassTooltipString);
    setControlPicture (*bypassSwitch, findEmbeddedPicture (thisProduct().footswitchResource));
    bypassSwitch->setLookAndFeel (&footswitchLookAndFeel);
    addAndMakeVisible (*bypassSwitch);

    // Each slider is bound to the parameter at the same index of sliderIds, so the tooltip,
    // picture and position tables must share that order.
    for (int k = 0; k < getNbSliders(); ++k)
        sliderAttachments[k] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            parameters, parameterIds.sliderIds[k], *sliders[k]);

    buttonAttachments[0] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        parameters, parameterIds.buttonIds[0], *buttons[0]);

    bypassAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        parameters, ParameterIds::bypassPropStr, *bypassSwitch);
}

KRVLPanel::~KRVLPanel()
{
    // Clears each control's look-and-feel pointer so that none still refers to the panel's
    // look-and-feel members while they are destroyed.
    buttons[0]->setLookAndFeel (nullptr);
    for (int k = 0; k < getNbSliders(); ++k)
        sliders[k]->setLookAndFeel (nullptr);
    bypassSwitch->setLookAndFeel (nullptr);
    // The members then go in reverse order: each attachment before the
    // control it watches.
}

void KRVLPanel::resized()
{
    // Table positions are shifted into local coordinates. With the panel at y = 150, the gain knob
    // at main-panel y 270 lands at local y 120.
    const int y0 = getY();

    buttons[0]->setBounds (cabSwitchArea.translated (0, -y0));
    bypassSwitch->setBounds (footswitchArea.translated (0, -y0));
    for (int k = 0; k < getNbSliders(); ++k)
        sliders[k]->setBounds (knobX[k], knobY[k] - y0, knobSize, knobSize);
}

void KRVLPanel::paint (juce::Graphics& g)
{
    const bool bypassed = bypassSwitch->getToggleState();
    const auto led = ledArea.translated (0, -getY());
    // The LED strip holds square frames stacked vertically, each as tall as the LED area. With 15
    // px, frame 0 (bypassed) is source rows 0–14 and frame 1 is rows 15–29.
    const int frameSize = ledArea.getHeight();

    // Lit (frame 1) while the pedal is engaged.
    g.drawImage (loadCachedImage (ledPicture), led.getX(), led.getY(), led.getWidth(), led.getHeight(),
                 0, bypassed ? 0 : frameSize, frameSize, frameSize);
}
