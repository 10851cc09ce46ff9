#pragma once

#include "core/PluginProcessor.h"
#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "pedals/phaser/OrbellePanel.h"

#include <memory>

// An Orbelle processor with its editor open off-screen: the window's pixels
// come from drawing it into an image, and buttons get the mouse-down and
// mouse-up a user's click delivers.
class OrbelleEditorRig
{
public:
    OrbelleEditorRig();
    ~OrbelleEditorRig();

    ZPedalsAudioProcessor processor;
    std::unique_ptr<ZPedalsAudioProcessorEditor> editor;

    MainPanel& mainPanel() const { return editor->getMainPanel(); }
    OrbellePanel& panel() const;

    juce::Image snapshot() const;

    // Host-side change, as automation makes it.
    void setParameter (const juce::String& id, float normalisedValue);
    float parameter (const juce::String& id) const;

    // The speed the editor's timer would hand the face.
    void showSpeed (double effectiveSpeed);

    static void press (juce::Button&);
    static void release (juce::Button&);
    static void click (juce::Button&);
};

// A strip drawn at a fixed place of the window.
struct StripOnScreen
{
    const char* name;
    juce::Rectangle<int> area;   // window coordinates
    int frameHeight;
};

namespace OrbelleScreen
{
const StripOnScreen speedLed { "LedSpeed_png", { 67, 475, 346, 12 }, 12 };
const StripOnScreen lens { "OrbelleLenses_png", { 68, 216, 344, 54 }, 54 };
const StripOnScreen presetSwitches[] = { { "SwitchSlow_png", { 72, 294, 48, 48 }, 48 },
                                         { "SwitchMedium_png", { 216, 294, 48, 48 }, 48 },
                                         { "SwitchFast_png", { 360, 294, 48, 48 }, 48 } };
const StripOnScreen sliders[] = { { "KnobSpeed_png", { 67, 495, 346, 33 }, 33 },
                                  { "KnobBias_png", { 67, 552, 114, 33 }, 33 },
                                  { "KnobDepth_png", { 183, 552, 114, 33 }, 33 },
                                  { "KnobRamp_png", { 297, 552, 114, 33 }, 33 } };
const StripOnScreen inputKnob { "OrbelleKnobInput_png", { 88, 96, 66, 66 }, 66 };
const StripOnScreen outputKnob { "OrbelleKnobOutput_png", { 324, 96, 66, 66 }, 66 };

constexpr int slow = 0, medium = 1, fast = 2;
} // namespace OrbelleScreen

// Frame of the strip the image shows at the strip's place (-1: none).
int frameShown (const juce::Image& window, const StripOnScreen& strip);
