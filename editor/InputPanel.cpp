/*
 * Gives the shared level-panel base the input side's layout: the parameter, tooltips, pictures and
 * positions of the knob, meter hotspot and two meter bars. The knob picture comes from the product
 * description; the bar pictures are fixed resource names.
 */
#include "editor/InputPanel.h"
#include "core/ParameterIds.h"
#include "core/ZPedals.h"
#include "core/ZPedalsProduct.h"

namespace
{
    LevelPanelLayout inputLayout()
    {
        LevelPanelLayout l;
        l.parameterId = ParameterIds::inputLevelPropStr;
        l.knobTooltip = ZPedals::inputSliderTooltipString;
        l.knobPicture = findEmbeddedPicture (thisProduct().inputKnobResource);
        l.knobAt = { 88, 96 };
        l.hotspot = { 30, 20, 138, 26 };
        l.hotspotTooltip = ZPedals::inputVuMeterTooltipString;
        l.leftBarPicture = findEmbeddedPicture ("ZPedalsVuInL_png");
        // The two bars share an x position; the right bar sits 9 px below the left.
        l.leftBarAt = { 60, 54 };
        l.rightBarPicture = findEmbeddedPicture ("ZPedalsVuInR_png");
        l.rightBarAt = { 60, 63 };
        return l;
    }
}

InputPanel::InputPanel (juce::AudioProcessorValueTreeState& parameters)
    : LevelPanel (parameters, inputLayout())
{
}
