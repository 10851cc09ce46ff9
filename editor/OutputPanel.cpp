/*
 * Supplies the output panel's layout to LevelPanel, which does all the work. The layout holds the
 * output level parameter, its two tooltips, the product's knob strip and the two output meter
 * strips.
 */
#include "editor/OutputPanel.h"
#include "core/ParameterIds.h"
#include "core/ZPedals.h"
#include "core/ZPedalsProduct.h"

namespace
{
    LevelPanelLayout outputLayout()
    {
        LevelPanelLayout l;
        l.parameterId = ParameterIds::outputLevelPropStr;
        l.knobTooltip = ZPedals::outputSliderTooltipString;
        l.knobPicture = findEmbeddedPicture (thisProduct().outputKnobResource);
        // Main-panel coordinates: with the panel at 288, 30, the 66-pixel knob sits at local 36,
        // 66 and just reaches the panel's 132-pixel bottom.
        l.knobAt = { 324, 96 };
        l.hotspot = { 1, 20, 138, 26 };
        l.hotspotTooltip = ZPedals::outputVuMeterTooltipString;
        l.leftBarPicture = findEmbeddedPicture ("ZPedalsVuOutL_png");
        l.leftBarAt = { 294, 54 };
        l.rightBarPicture = findEmbeddedPicture ("ZPedalsVuOutR_png");
        l.rightBarAt = { 294, 63 };
        return l;
    }
}

OutputPanel::OutputPanel (juce::AudioProcessorValueTreeState& parameters)
    : LevelPanel (parameters, outputLayout())
{
}
