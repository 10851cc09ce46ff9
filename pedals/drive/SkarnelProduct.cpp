// Skarnel, the drive pedal, as a Floorline plug-in.
#include "core/ZPedalsProduct.h"
#include "editor/KRVLPanel.h"
#include "pedals/drive/SkarnelProcessor.h"

#include "SkarnelArt.h"

namespace
{
// Factory stored in the product description; each call returns a new processor owned by the
// caller.
std::unique_ptr<PedalProcessor> createSkarnel()
{
    return std::make_unique<SkarnelProcessor>();
}
} // namespace

const ZPedalsProduct& thisProduct()
{
    // Function-local static: built once on the first call, then the same object is returned every
    // time.
    static const ZPedalsProduct skarnel {
        "Skarnel",
        "Floorline - Skarnel",
        5,
        { "Gain", "Bass", "Middle", "Treble", "Level" },
        "CabSim",
        4,
        { 4, 48, 48, 48, 0 },
        &createSkarnel,
        nullptr,                    // no core processor
        &KRVLPanel::create,
        &SkarnelArt::getNamedResource, // shared pictures included
        "ZPedalsKRBackground_png",
        "KRVLKnobInput_png",
        "KRVLKnobOutput_png",
        "SwitchKRCabSim_png",
        "SwitchKRBypass_png",
        "LedKR_png",
    };
    return skarnel;
}
