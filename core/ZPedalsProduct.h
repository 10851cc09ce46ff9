#pragma once

#include <cstddef>
#include <memory>

namespace juce { class AudioProcessorValueTreeState; }
class PedalProcessor;
class PedalPanel;
class ParameterIds;

// What one product adds to the shared framework. Each product's folder
// defines thisProduct() once; the framework's processor and editor read it,
// so the framework itself is compiled without knowing which pedal it carries.
struct ZPedalsProduct
{
    const char* shortName;          // getName(), e.g. "Skarnel"
    const char* pedalName;          // full name, e.g. "Floorline - Skarnel"
    int numSliderIds;               // entries of ParameterIds::sliderIds (5, phaser 4)
    const char* sliderNames[5];     // display names
    const char* buttonName;         // display name of button 0, or null when the product has none
    int numWorkBuffers;             // 4 (drive, high-gain) or 5 (phaser)
    int workBufferFactors[5];       // floats per buffer = factor x block size

    std::unique_ptr<PedalProcessor> (*createPedal)();
    // Processor that runs once per block before the pedals; null if none.
    std::unique_ptr<PedalProcessor> (*createCoreProcessor)();

    // Editor side: the pedal's face, and the product's embedded pictures
    // (its own and the shared ones), looked up by resource name such as
    // "ZPedalsVuInL_png"; returns null when the product has no such picture.
    std::unique_ptr<PedalPanel> (*createPedalPanel) (juce::AudioProcessorValueTreeState&, const ParameterIds&);
    const char* (*getNamedResource) (const char* resourceName, int& sizeInBytes);
    const char* backgroundResource;  // e.g. "ZPedalsKRBackground_png"

    // Editor pictures that differ per product (resource names; null where
    // the product shows no such control).
    const char* inputKnobResource = nullptr;   // "KRVLKnobInput_png", "OrbelleKnobInput_png"
    const char* outputKnobResource = nullptr;  // "KRVLKnobOutput_png", "OrbelleKnobOutput_png"
    const char* cabSwitchResource = nullptr;   // drive and high-gain face: "SwitchKRCabSim_png"
    const char* footswitchResource = nullptr;  // "SwitchKRBypass_png"
    const char* ledResource = nullptr;         // "LedKR_png"
};

const ZPedalsProduct& thisProduct();
