#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the editor draws each control, in window coordinates (480 x 672).
// The backgrounds are drawn around these rectangles so that the controls,
// drawn unscaled on top, sit in their wells, bezels and plates.
namespace layout
{
using R = juce::Rectangle<int>;

constexpr int windowWidth = 480;
constexpr int windowHeight = 672;
constexpr int pedalTop = 174;       // the pedal face starts below the top section

// Top section: level knobs, meters and the top bar.
inline const R inputKnob    { 88, 96, 66, 66 };
inline const R outputKnob   { 324, 96, 66, 66 };
inline const R inputMeterL  { 60, 54, 126, 10 };
inline const R inputMeterR  { 60, 63, 126, 10 };
inline const R outputMeterL { 294, 54, 126, 10 };
inline const R outputMeterR { 294, 63, 126, 10 };
inline const R bypassButton { 204, 67, 72, 46 };
inline const R infoButton   { 204, 114, 72, 36 };
inline const R inputPanel   { 24, 30, 168, 132 };
inline const R topBar       { 197, 30, 86, 132 };
inline const R outputPanel  { 288, 30, 168, 132 };

// Drive and high-gain face.
inline const R gainKnob     { 100, 270, 72, 72 };
inline const R bassKnob     { 131, 198, 72, 72 };
inline const R middleKnob   { 204, 198, 72, 72 };
inline const R trebleKnob   { 277, 198, 72, 72 };
inline const R levelKnob    { 307, 270, 72, 72 };
inline const R cabSwitch    { 216, 296, 50, 50 };
inline const R led          { 232, 366, 15, 15 };
inline const R footswitch   { 202, 432, 75, 75 };

// Phaser face.
inline const R presetSwitch[3] { { 72, 294, 48, 48 }, { 216, 294, 48, 48 }, { 360, 294, 48, 48 } };
inline const R speedSlider  { 67, 495, 346, 33 };
inline const R biasSlider   { 67, 552, 114, 33 };
inline const R depthSlider  { 183, 552, 114, 33 };
inline const R rampSlider   { 297, 552, 114, 33 };
inline const R speedLeds    { 67, 475, 346, 12 };
inline const R lenses       { 68, 216, 344, 54 };

// Information overlay (its own coordinates, 390 x 600).
namespace info
{
constexpr int width = 390;
constexpr int height = 600;
inline const R versionText   { 20, 100, 350, 30 };
inline const R infoText      { 20, 172, 350, 40 };
inline const R copyrightText { 20, 550, 350, 20 };
inline const R visitButton   { 102, 215, 192, 80 };
inline const R tooltipButton { 102, 295, 192, 72 };
inline const R contactButton { 102, 368, 192, 72 };
inline const R exitButton    { 102, 439, 192, 72 };
} // namespace info

inline juce::Point<float> centreOf (const R& r) { return r.toFloat().getCentre(); }
} // namespace layout
