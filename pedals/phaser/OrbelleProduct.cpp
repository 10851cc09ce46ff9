// Orbelle, the phaser pedal, as a Floorline plug-in.
#include "core/ZPedalsProduct.h"
#include "pedals/phaser/OrbelleLFO.h"
#include "pedals/phaser/OrbellePanel.h"
#include "pedals/phaser/OrbelleProcessor.h"

#include "OrbelleArt.h"

namespace
{
std::unique_ptr<PedalProcessor> createOrbelle()
{
    return std::make_unique<OrbelleProcessor>();
}

// One oscillator for both channels, so left and right sweep in step.
std::unique_ptr<PedalProcessor> createOrbelleLFO()
{
    return std::make_unique<OrbelleLFO>();
}
} // namespace

const ZPedalsProduct& thisProduct()
{
    static const ZPedalsProduct orbelle {
        "Orbelle",
        "Floorline - Orbelle",
        4,
        // The fifth name is never published: the phaser has four sliders.
        { "Speed", "Bias", "Depth", "Ramp", "Reserve" },
        nullptr,                    // no switch of its own: the presets write the sliders
        5,
        { 4, 4, 4, 4, 4 },
        &createOrbelle,
        &createOrbelleLFO,
        &OrbellePanel::create,
        &OrbelleArt::getNamedResource, // shared pictures included
        "ZPedalsOrbelleBackground_png",
        "OrbelleKnobInput_png",
        "OrbelleKnobOutput_png",
        nullptr,                    // the face has no cabinet switch,
        nullptr,                    // no footswitch
        nullptr,                    // and no bypass LED
    };
    return orbelle;
}
