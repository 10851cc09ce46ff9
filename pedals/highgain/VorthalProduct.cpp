// Vorthal, the high-gain pedal, as a Floorline plug-in.
#include "core/ZPedalsProduct.h"
#include "editor/KRVLPanel.h"
#include "pedals/highgain/VorthalProcessor.h"

#include "VorthalArt.h"

namespace
{
std::unique_ptr<PedalProcessor> createVorthal()
{
    return std::make_unique<VorthalProcessor>();
}
} // namespace

const ZPedalsProduct& thisProduct()
{
    static const ZPedalsProduct vorthal {
        "Vorthal",
        "Floorline - Vorthal",
        5,
        { "Gain", "Bass", "Middle", "Treble", "Level" },
        "CabSim",
        4,
        { 4, 48, 48, 48, 0 },
        &createVorthal,
        nullptr,                    // no core processor
        &KRVLPanel::create,         // the drive pedal's face with its own pictures
        &VorthalArt::getNamedResource, // shared pictures included
        "ZPedalsVLBackground_png",
        "KRVLKnobInput_png",
        "KRVLKnobOutput_png",
        "SwitchVLCabSim_png",
        "SwitchVLBypass_png",
        "LedVL_png",
    };
    return vorthal;
}
