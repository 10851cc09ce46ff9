/*
 * Builds the top bar's two image-strip toggle buttons. The bypass button is bound to the bypass
 * parameter through an attachment. After a short timer delay, the information button raises the
 * fade panel and then the overlay above it on the main panel and gives the overlay keyboard focus.
 * Button positions are fixed main-panel coordinates, turned into local ones in resized.
 */
#include "editor/PedalSelectPanel.h"
#include "editor/EmbeddedPicture.h"
#include "editor/MainPanel.h"
#include "core/ParameterIds.h"
#include "core/ZPedals.h"

namespace
{
    void showInfoOverlay (MainPanel& mainPanel)
    {
        // The fade panel comes forward first, so the overlay, brought forward after it, ends up on
        // top of it.
        mainPanel.fadePanel->toFront (true);
        mainPanel.fadePanel->setVisible (true);
        mainPanel.infoPanel->toFront (true);
        mainPanel.infoPanel->setVisible (true);

        // So that the overlay hears the Escape key.
        if (mainPanel.infoPanel->isShowing())
            mainPanel.infoPanel->grabKeyboardFocus();
    }

    void configureToggle (ZToggleButton& button, const juce::String& tooltip, const char* picture,
                          juce::LookAndFeel& look)
    {
        // Triggering on mouse-down flips the state and runs onClick as the button is pressed, not
        // when it is released.
        button.setClickingTogglesState (true);
        button.setTriggeredOnMouseDown (true);
        button.setTooltip (tooltip);
        setControlPicture (button, findEmbeddedPicture (picture));
        button.setLookAndFeel (&look);
    }
}

PedalSelectPanel::PedalSelectPanel (MainPanel& mainPanel, juce::AudioProcessorValueTreeState& tree)
    : parameters (tree)
{
    bypassButton = std::make_unique<ZToggleButton>();
    configureToggle (*bypassButton, ZPedals::bypassTooltipString, "ZPedalsButtonBypass_png", buttonLookAndFeel);
    addAndMakeVisible (*bypassButton);

    infoButton = std::make_unique<ZToggleButton>();
    configureToggle (*infoButton, ZPedals::infoTooltipString, "ZPedalsButtonInfo_png", buttonLookAndFeel);
    // The editor may be closed within the delay: the safe pointer then reads null.
    infoButton->onClick = [safeMainPanel = juce::Component::SafePointer<MainPanel> (&mainPanel)]
    {
        juce::Timer::callAfterDelay (infoOpenDelayMs, [safeMainPanel]
        {
            if (auto* panel = safeMainPanel.getComponent())
                showInfoOverlay (*panel);
        });
    };
    addAndMakeVisible (*infoButton);

    // The attachment is created after the button is set up, and it sets the button's state from
    // the parameter.
    bypassAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        parameters, ParameterIds::bypassPropStr, *bypassButton);
}

PedalSelectPanel::~PedalSelectPanel()
{
    // The look is declared after the buttons and destroyed before them, so the buttons drop it
    // here.
    bypassButton->setLookAndFeel (nullptr);
    infoButton->setLookAndFeel (nullptr);
}

void PedalSelectPanel::resized()
{
    // Example: with the panel at 197, 30, the bypass button lands at local 7, 37 and the
    // information button at 7, 84.
    const int x = 204 - getX();
    bypassButton->setBounds (x, 67 - getY(), 72, 46);
    infoButton->setBounds (x, 114 - getY(), 72, 36);
}
