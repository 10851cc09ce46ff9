/*
 * Builds the information overlay: four image buttons, three read-only text fields and a painted
 * background. The constructor sets up the controls, fills the texts and registers the panel as a
 * key listener on itself, so that Escape closes it. The destructor removes the listener and
 * detaches every control from its look-and-feel. Closing hides the panel and the main panel's fade
 * cover, and clears the top bar's information button. The tooltip button creates or destroys the
 * main panel's tooltip window.
 */
#include "editor/InfoPanel.h"
#include "editor/EmbeddedPicture.h"
#include "editor/InfoText.h"
#include "editor/MainPanel.h"
#include "editor/OverlayFont.h"
#include "core/ZPedals.h"

namespace
{
    // One flag sets two things. A toggling button flips on click and fires on mouse-down; a push
    // button fires on release and keeps no state.
    struct ButtonSetup
    {
        bool toggles;
        juce::String tooltip;
        const char* picture;
    };

    void configureButton (ZToggleButton& button, const ButtonSetup& setup, juce::LookAndFeel& look)
    {
        button.setClickingTogglesState (setup.toggles);
        button.setTriggeredOnMouseDown (setup.toggles);
        button.setTooltip (setup.tooltip);
        setControlPicture (button, findEmbeddedPicture (setup.picture));
        button.setLookAndFeel (&look);
    }
}

InfoPanel::InfoPanel (MainPanel& owner)
    : mainPanel (owner)
{
    configureButton (visitButton, { false, ZPedals::visitZorvaneTooltipString, "ZPedalsInfoButtonVisit_png" }, pushLookAndFeel);
    visitButton.onClick = [] { juce::URL (ZPedals::ZorvaneURL).launchInDefaultBrowser(); };
    addChildComponent (visitButton);   // shown by refreshTopButton

    configureButton (tooltipButton, { true, ZPedals::tooltipTooltipString, "ZPedalsInfoButtonTooltip_png" }, toggleLookAndFeel);
    // Clicking flips the state before onClick runs, so the toggle state read here is the new one:
    // on creates the tooltip window, off removes it.
    tooltipButton.onClick = [this] { switchTooltips (tooltipButton.getToggleState()); };
    addAndMakeVisible (tooltipButton);

    configureButton (contactButton, { false, ZPedals::contactZorvaneTooltipString, "ZPedalsInfoButtonContact_png" }, pushLookAndFeel);
    contactButton.onClick = [] { juce::URL (ZPedals::ZorvaneSupportURL).launchInDefaultBrowser(); };
    addAndMakeVisible (contactButton);

    configureButton (exitButton, { false, ZPedals::exitInfoTooltipString, "ZPedalsInfoButtonExit_png" }, pushLookAndFeel);
    exitButton.onClick = [this] { closeOverlay(); };
    addAndMakeVisible (exitButton);

    configureTextField (versionEditor, true);
    configureTextField (infoEditor, true);
    configureTextField (copyrightEditor, false);

    const auto font = makeOverlayFont();
    // All three fields share one overlay font, set after configureTextField because the font is
    // applied to each field separately.
    for (auto* field : { &versionEditor, &infoEditor, &copyrightEditor })
        field->setFont (font);

    refreshVersionText();
    refreshInfoText();
    refreshTopButton();

    // The panel takes the focus when it opens, so that it hears Escape.
    setWantsKeyboardFocus (true);
    addKeyListener (this);
}

// The look-and-feel members are declared after the buttons and editors, so they are destroyed
// first. Detaching them here keeps the controls from pointing at destroyed objects while they go.
InfoPanel::~InfoPanel()
{
    removeKeyListener (this);

    for (auto* button : { &visitButton, &tooltipButton, &contactButton, &exitButton })
        button->setLookAndFeel (nullptr);
    for (auto* field : { &versionEditor, &infoEditor, &copyrightEditor })
        field->setLookAndFeel (nullptr);
}

void InfoPanel::configureTextField (juce::TextEditor& field, bool multiLine)
{
    field.setReadOnly (true);
    field.setCaretVisible (false);
    field.setScrollbarsShown (false);
    field.setPopupMenuEnabled (false);
    field.setMouseCursor (juce::MouseCursor::NormalCursor);
    field.setAlwaysOnTop (true);
    field.setLookAndFeel (&textLookAndFeel);
    field.setJustification (juce::Justification::centredTop);
    field.setMultiLine (multiLine, multiLine);
    // A text field that holds the focus passes Escape on to the panel.
    field.setEscapeAndReturnKeysConsumed (false);
    addAndMakeVisible (field);
}

void InfoPanel::refreshVersionText()
{
    versionEditor.setText (ZPedals::pedalName + " " + ZPedals::productVersion + "\n");
}

void InfoPanel::refreshInfoText()
{
    // The wrapper type and sample rate are read from the main panel when this is called, so the
    // text is only as current as the last call.
    infoEditor.setText (buildInfoText (mainPanel.parameters.processor.wrapperType, mainPanel.lastSampleRate));
    copyrightEditor.setText (ZPedals::copyrightText);
}

void InfoPanel::refreshTopButton()
{
    visitButton.setVisible (true);
}

void InfoPanel::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // The source and destination rectangles are the same size, so the background is drawn 1:1 and
    // cropped to the panel; it is never scaled.
    g.drawImage (loadCachedImage (findEmbeddedPicture ("ZPedalsInfoBackground_png")), 0, 0, w, h, 0, 0, w, h);
}

void InfoPanel::resized()
{
    const int w = getWidth(), h = getHeight();

    versionEditor.setBounds (20, 100, w - 40, 30);
    infoEditor.setBounds (20, 172, w - 40, 40);
    copyrightEditor.setBounds (20, h - 50, w - 40, 20);

    visitButton.setBounds (102, 215, 192, 80);
    tooltipButton.setBounds (102, 295, 192, 72);
    contactButton.setBounds (102, 368, 192, 72);
    exitButton.setBounds (102, 439, 192, 72);
}

void InfoPanel::closeOverlay()
{
    setVisible (false);
    mainPanel.fadePanel->setVisible (false);
    // dontSendNotification clears the top bar button without running its click handler, which
    // could otherwise react to the change as a user click.
    mainPanel.pedalSelectPanel->infoButton->setToggleState (false, juce::dontSendNotification);
}

void InfoPanel::switchTooltips (bool on)
{
    auto& window = mainPanel.tooltipWindow;

    // Both branches are guarded, so a repeated request for the current state does nothing. The
    // window is detached from its look-and-feel before it is destroyed.
    if (on && window == nullptr)
    {
        window = std::make_unique<juce::TooltipWindow> (&mainPanel, tooltipDelayMs);
        window->setLookAndFeel (&mainPanel.tooltipLookAndFeel);
    }
    else if (! on && window != nullptr)
    {
        window->setLookAndFeel (nullptr);
        window.reset();
    }
}

bool InfoPanel::keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent)
{
    // Only a plain Escape is taken. Any other key, or Escape with a modifier held, returns false
    // so the key goes on to other handlers.
    if (originatingComponent == this
        && key.getKeyCode() == juce::KeyPress::escapeKey
        && ! key.getModifiers().isAnyModifierKeyDown())
    {
        closeOverlay();
        return true;
    }
    return false;
}
