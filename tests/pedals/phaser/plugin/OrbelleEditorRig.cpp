/*
 * Gives tests an Orbelle processor with its editor built off-screen, reads the window back as an
 * image, and feeds buttons synthetic mouse events. The constructor makes the editor before any
 * test touches it. snapshot() renders at scale 1, so pixels sit at the window coordinates
 * StripOnScreen uses, and frameShown() turns such an image into a frame index.
 */
#include "OrbelleEditorRig.h"

#include "tests/editor/ShownFrame.h"

#include <gtest/gtest.h>

OrbelleEditorRig::OrbelleEditorRig()
{
    editor.reset (dynamic_cast<ZPedalsAudioProcessorEditor*> (processor.createEditor()));
}

OrbelleEditorRig::~OrbelleEditorRig()
{
    // Released first, while the processor the editor was made from still exists.
    editor.reset();
}

OrbellePanel& OrbelleEditorRig::panel() const
{
    return dynamic_cast<OrbellePanel&> (*mainPanel().pedalPanel);
}

juce::Image OrbelleEditorRig::snapshot() const
{
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
}

void OrbelleEditorRig::setParameter (const juce::String& id, float normalisedValue)
{
    auto* p = processor.parameters.getParameter (id);
    ASSERT_NE (p, nullptr) << id;
    // Bracketed in a gesture, so a write log sees the write inside a begin and end pair.
    p->beginChangeGesture();
    p->setValueNotifyingHost (normalisedValue);
    p->endChangeGesture();
}

float OrbelleEditorRig::parameter (const juce::String& id) const
{
    auto* p = processor.parameters.getParameter (id);
    // -1 lies outside the normalised 0 to 1 range, so an unknown ID cannot pass for a value.
    return p != nullptr ? p->getValue() : -1.0f;
}

void OrbelleEditorRig::showSpeed (double effectiveSpeed)
{
    panel().setData (&effectiveSpeed, 1);
}

namespace
{
juce::MouseEvent mouseEventOn (juce::Component& c)
{
    const auto at = c.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at,
             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &c, &c, now, at, now, 1, false };
}
} // namespace

// Delivered straight to the button, as the window's mouse dispatch would:
// the rig has no desktop window to route real events through.
void OrbelleEditorRig::press (juce::Button& b)
{
    // The cast calls the handler through Component's public declaration; the virtual call still
    // lands in the button's own override.
    static_cast<juce::Component&> (b).mouseDown (mouseEventOn (b));
}

void OrbelleEditorRig::release (juce::Button& b)
{
    static_cast<juce::Component&> (b).mouseUp (mouseEventOn (b));
}

void OrbelleEditorRig::click (juce::Button& b)
{
    press (b);
    release (b);
}

int frameShown (const juce::Image& window, const StripOnScreen& strip)
{
    return shownFrame (window, strip.area, strip.name, strip.frameHeight);
}
