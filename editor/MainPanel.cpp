/*
 * Builds every panel of the editor, paints the product's background and places the panels at fixed
 * pixel positions. The information overlay and the fade panel start hidden and are added with
 * addChildComponent. The top bar's information action shows them later. The pedal panel exists
 * only when the product supplies a createPedalPanel factory that returns a panel, so later code
 * checks it for null.
 */
#include "editor/MainPanel.h"
#include "editor/EmbeddedPicture.h"
#include "core/ZPedals.h"
#include "core/ZPedalsProduct.h"

MainPanel::MainPanel (juce::AudioProcessorValueTreeState& tree, const ParameterIds& ids)
    : parameters (tree), parameterIds (ids)
{
    // Dark-grey tooltip text for this editor, replacing the look's black default.
    tooltipLookAndFeel.setColour (juce::TooltipWindow::textColourId, ZPedals::DarkGrey);

    fadePanel = std::make_unique<FadePanel>();
    pedalSelectPanel = std::make_unique<PedalSelectPanel> (*this, parameters);
    inputPanel = std::make_unique<InputPanel> (parameters);
    outputPanel = std::make_unique<OutputPanel> (parameters);
    infoPanel = std::make_unique<InfoPanel> (*this);

    addAndMakeVisible (*inputPanel);
    addAndMakeVisible (*outputPanel);
    addAndMakeVisible (*pedalSelectPanel);

    infoPanel->setVisible (false);
    infoPanel->setAlwaysOnTop (false);
    addChildComponent (*infoPanel);

    // A product with no factory, or one whose factory returns null, has no pedal panel; resized
    // and the editor's timer test for that.
    if (auto createPedalPanel = thisProduct().createPedalPanel)
    {
        pedalPanel = createPedalPanel (parameters, parameterIds);
        if (pedalPanel != nullptr)
            addAndMakeVisible (*pedalPanel);
    }

    fadePanel->setVisible (false);
    fadePanel->setAlwaysOnTop (false);
    addChildComponent (*fadePanel);
}

MainPanel::~MainPanel()
{
    if (tooltipWindow != nullptr)
    {
        tooltipWindow->setLookAndFeel (nullptr);
        tooltipWindow.reset();
    }
}

void MainPanel::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // Source and destination are both w by h at the origin, so the background is drawn unscaled,
    // and a larger picture is cropped.
    g.drawImage (loadCachedImage (findEmbeddedPicture (thisProduct().backgroundResource)), 0, 0, w, h, 0, 0, w, h);
}

void MainPanel::resized()
{
    const int w = getWidth(), h = getHeight();

    inputPanel->setBounds (24, 30, 168, 132);
    // In the 480-pixel window the output panel starts at x 288, and the top bar spans x 197 with
    // width 86.
    outputPanel->setBounds (w - 192, 30, 168, 132);
    pedalSelectPanel->setBounds (197, 30, w - 394, 132);

    // As tall as the whole panel: the part below the bottom edge is clipped,
    // and the pedal panel places its controls from its own top.
    if (pedalPanel != nullptr)
        pedalPanel->setBounds (0, pedalPanelTop, w, h);

    // Centred: (480 − 390) / 2 = 45 pixels from the left.
    infoPanel->setBounds ((w - infoPanelWidth) / 2, (h - infoPanelHeight) / 2, infoPanelWidth, infoPanelHeight);
    fadePanel->setBounds (0, 0, w, h);
}
