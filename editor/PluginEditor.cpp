/*
 * Creates the main panel, fixes the window size and runs a 100 ms timer. The timer drives the
 * meters, the overlay's sample-rate text and the pedal panel's display value. Each tick reads the
 * processor's peak values and its core processor. The timer stops before the main panel is
 * destroyed, so no tick reaches a deleted panel.
 */
#include "editor/PluginEditor.h"
#include "editor/MainPanel.h"
#include "editor/MeterFrame.h"
#include "core/PluginProcessor.h"

ZPedalsAudioProcessorEditor::ZPedalsAudioProcessorEditor (ZPedalsAudioProcessor& processor,
                                                          juce::AudioProcessorValueTreeState& tree,
                                                          const ParameterIds& ids)
    : juce::AudioProcessorEditor (processor),
      audioProcessor (processor),
      parameters (tree),
      parameterIds (ids)
{
    mainPanel = std::make_unique<MainPanel> (parameters, parameterIds);
    addAndMakeVisible (*mainPanel);
    startTimer (timerPeriodMs);
    setSize (windowWidth, windowHeight);   // never resizable: no limits, no corner
}

ZPedalsAudioProcessorEditor::~ZPedalsAudioProcessorEditor()
{
    // Stopping first keeps a tick from running between the panel's reset and the editor's end.
    stopTimer();
    mainPanel.reset();
}

void ZPedalsAudioProcessorEditor::resized()
{
    mainPanel->setBounds (0, 0, getWidth(), getHeight());
}

void ZPedalsAudioProcessorEditor::timerCallback()
{
    // Each exchange reads a peak and resets it to zero in one step, so a tick shows the highest
    // level since the previous tick.
    const float inL = audioProcessor.inputPeak[0].exchange (0.0f);
    const float inR = audioProcessor.inputPeak[1].exchange (0.0f);
    const float outL = audioProcessor.outputPeak[0].exchange (0.0f);
    const float outR = audioProcessor.outputPeak[1].exchange (0.0f);

    // Example: a peak of 0.5 scales to 11.0, frame 11; a peak of 1.2 scales to 26.4 and is clamped
    // to frame 24.
    mainPanel->inputPanel->levelL = meterFrameForPeak (inL);
    mainPanel->outputPanel->levelL = meterFrameForPeak (outL);
    mainPanel->inputPanel->levelR = meterFrameForPeak (inR);
    mainPanel->outputPanel->levelR = meterFrameForPeak (outR);

    mainPanel->inputPanel->repaint();
    mainPanel->outputPanel->repaint();

    // A plain inequality: a NaN on either side also counts as a change.
    if (const double sampleRate = audioProcessor.getSampleRate(); sampleRate != mainPanel->lastSampleRate)
    {
        mainPanel->lastSampleRate = sampleRate;
        mainPanel->infoPanel->refreshInfoText();
    }

    if (audioProcessor.coreProcessor != nullptr && mainPanel->pedalPanel != nullptr)
    {
        // Only one display value is requested and passed on.
        double value = 0.0;
        audioProcessor.coreProcessor->getCoreProcessorData (&value, 1);
        mainPanel->pedalPanel->setData (&value, 1);
    }
}
