#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "editor/LookAndFeelClasses.h"
#include "editor/ZToggleButton.h"

class MainPanel;

// The information overlay: name and version, platform, format and sample
// rate, the maker's line, and four buttons (web site, tooltips on/off,
// support page, close). Escape closes it too.
class InfoPanel : public juce::Component,
                  private juce::KeyListener
{
public:
    explicit InfoPanel (MainPanel& mainPanel);
    ~InfoPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void refreshVersionText();
    void refreshInfoText();
    void refreshTopButton();

    // Hides the overlay and the fade panel and switches the top bar's
    // information button off.
    void closeOverlay();

    MainPanel& mainPanel;
    ZToggleButton visitButton;
    ZToggleButton tooltipButton;
    ZToggleButton contactButton;
    ZToggleButton exitButton;
    juce::TextEditor versionEditor;
    juce::TextEditor infoEditor;
    juce::TextEditor copyrightEditor;
    LookandFeel_pushButton pushLookAndFeel;
    LookandFeel_toggleButton toggleLookAndFeel;
    LookAndFeel_TransparentTextEditor textLookAndFeel;

    // Rest time of the pointer before a tooltip shows.
    static constexpr int tooltipDelayMs = 200;

private:
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;
    void switchTooltips (bool on);
    void configureTextField (juce::TextEditor&, bool multiLine);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPanel)
};
