/*
 * Implements the image-strip looks and the tooltip look. Each control draw casts the JUCE control
 * to ZSlider or ZToggleButton to reach its embedded PNG. It loads that PNG through the image cache
 * and copies one frame-sized band of the vertical strip into the control. A control of the plain
 * JUCE type is drawn as nothing. The tooltip look sizes its window from the same text layout it
 * later draws.
 */
#include "editor/LookAndFeelClasses.h"
#include "editor/EmbeddedPicture.h"
#include "editor/ZSlider.h"
#include "editor/ZToggleButton.h"
#include "core/ZPedals.h"

namespace
{
    // Frame n occupies rows n·height up to n·height + height − 1 of the strip; only its first
    // width columns are read.
    void drawStripFrame (juce::Graphics& g, const juce::Image& strip, int frame, int width, int height)
    {
        g.drawImage (strip, 0, 0, width, height, 0, frame * height, width, height);
    }

    // Cuts the rectangle to the area's size first, then moves it the least
    // distance that puts it inside (JUCE's constrainedWithin would be handed
    // an inverted range for a rectangle larger than the area).
    juce::Rectangle<int> placeWithin (juce::Rectangle<int> r, juce::Rectangle<int> area)
    {
        // Example: a 300-wide rectangle in a 200-wide area becomes 200 wide, and x is then clamped
        // to area.getX() .. area.getRight() − 200, a range that can never be inverted.
        const int w = juce::jmin (r.getWidth(), area.getWidth());
        const int h = juce::jmin (r.getHeight(), area.getHeight());
        const int x = juce::jlimit (area.getX(), area.getRight() - w, r.getX());
        const int y = juce::jlimit (area.getY(), area.getBottom() - h, r.getY());
        return { x, y, w, h };
    }
}

void LookAndFeel_RotaryKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                               float sliderPos, float, float, juce::Slider& slider)
{
    auto* knob = dynamic_cast<ZSlider*> (&slider);
    // A zero height would divide by zero in the frame count below.
    if (knob == nullptr || height == 0)
        return;

    // The frame count is the strip's height over the knob's height; e.g. a 660-pixel strip at
    // height 66 gives 10 frames, and sliderPos 0.55 then gives 10 × 0.549945 = 5.49, frame 5.
    const int frames = loadCachedImage (knob->imageData, knob->imageSize).getHeight() / height;
    // 0.9999 keeps position 1.0 on the last frame instead of one past the strip.
    const int index = (int) (frames * ((double) sliderPos * 0.9999));

    // The source rectangle is height wide as well as high, so each frame is read as a square
    // whatever the knob's width.
    g.drawImage (loadCachedImage (knob->imageData, knob->imageSize),
                 x, y, width, height, 0, index * height, height, height);
}

void LookandFeel_toggleButton::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    auto* zButton = dynamic_cast<ZToggleButton*> (&button);
    if (zButton == nullptr)
        return;

    // The toggle state alone picks frame 0 or 1; the hover and down flags are ignored.
    drawStripFrame (g, loadCachedImage (zButton->imageData, zButton->imageSize),
                    button.getToggleState() ? 1 : 0, button.getWidth(), button.getHeight());
}

void LookandFeel_pushButton::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    auto* zButton = dynamic_cast<ZToggleButton*> (&button);
    if (zButton == nullptr)
        return;

    // Only the mouse-held state counts, not the toggle state: imageRow 2 draws frame 4 at rest and
    // frame 5 while held.
    const bool held = button.getState() == juce::Button::buttonDown;
    drawStripFrame (g, loadCachedImage (zButton->imageData, zButton->imageSize),
                    2 * zButton->imageRow + (held ? 1 : 0), button.getWidth(), button.getHeight());
}

LookAndFeel_TransparentTextEditor::LookAndFeel_TransparentTextEditor()
{
    // Zero alpha hides the background, highlight and outlines, so only the text shows.
    const auto transparentWhite = juce::Colours::white.withAlpha ((juce::uint8) 0);

    setColour (juce::TextEditor::backgroundColourId, transparentWhite);
    setColour (juce::TextEditor::textColourId, ZPedals::LightGrey);
    setColour (juce::TextEditor::highlightColourId, transparentWhite);
    setColour (juce::TextEditor::highlightedTextColourId, ZPedals::LightGrey);
    setColour (juce::TextEditor::outlineColourId, transparentWhite);
    setColour (juce::TextEditor::focusedOutlineColourId, transparentWhite);
}

LookandFeel_ToolTip::LookandFeel_ToolTip()
{
    // Black until an owner picks its own colour (V4's scheme would give white).
    setColour (juce::TooltipWindow::textColourId, juce::Colours::black);
}

juce::Rectangle<int> LookandFeel_ToolTip::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                            juce::Rectangle<int> parentArea)
{
    const auto layout = LookandFeel_ToolTip::layoutText (tipText, juce::Colours::black);

    // The padding adds 24 pixels across and 18 down around the text. The colour passed in does not
    // change the measured size, so the box matches what drawTooltip lays out.
    const int w = (int) (layout.getWidth() + 24.0);
    const int h = (int) (layout.getHeight() + 18.0);

    // Right of the area's centre the box goes to the pointer's left, otherwise 24 pixels to its
    // right; above and below work likewise. Example: pointer x 400, area centre 240, w 100 gives x
    // = 400 − 112 = 288.
    const int x = screenPos.x > parentArea.getCentreX() ? screenPos.x - (w + 12) : screenPos.x + 24;
    const int y = screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + 6) : screenPos.y + 6;

    // A box that would cross the area's edge is pulled back inside.
    return placeWithin ({ x, y, w, h }, parentArea);
}

juce::TextLayout LookandFeel_ToolTip::layoutText (const juce::String& text, juce::Colour colour)
{
    constexpr float fontHeight = 13.0f;
    constexpr float maxWidth = 400.0f;

    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    s.append (text, juce::Font (fontHeight, juce::Font::bold), colour);

    juce::TextLayout layout;
    // Long texts wrap within 400 pixels into lines of similar length rather than one full line and
    // a short remainder.
    layout.createLayoutWithBalancedLineLengths (s, maxWidth);
    return layout;
}

void LookandFeel_ToolTip::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const juce::Rectangle<int> window (0, 0, width, height);

    // The 2-pixel frame is drawn inside the window's edge; the text is centred over the whole
    // window, padding included.
    g.fillAll (ZPedals::LightGrey);
    g.setColour (ZPedals::DarkGrey);
    g.drawRect (window.toFloat(), 2.0f);

    // The text colour is the textColourId colour, which the main panel overrides with dark grey.
    LookandFeel_ToolTip::layoutText (text, findColour (juce::TooltipWindow::textColourId)).draw (g, window.toFloat());
}
