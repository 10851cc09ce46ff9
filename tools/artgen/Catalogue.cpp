/*
 * Holds two static tables built on first call: the picture specs, and the placements of opaque
 * strips over the three backgrounds. findPicture looks names up in the first table, so a
 * placement's picture and background strings tie the two tables together by name. Both functions
 * return references into function-local statics that live for the rest of the program.
 */
#include "Catalogue.h"
#include "Layout.h"

const std::vector<PictureSpec>& catalogue()
{
    // Each row is folder, name, frame width, frame height, frame count and alpha. A knob row such
    // as KnobKRVLGain, with 72 by 72 frames and 61 of them, stands 72 × 61 = 4392 pixels tall.
    static const std::vector<PictureSpec> pictures {
        // Shared by all three products: meters, top-bar buttons, info overlay.
        { "common", "ZPedalsVuInL",              126,  10, 25, false },
        { "common", "ZPedalsVuInR",              126,  10, 25, false },
        { "common", "ZPedalsVuOutL",             126,  10, 25, false },
        { "common", "ZPedalsVuOutR",             126,  10, 25, false },
        { "common", "ZPedalsButtonBypass",        72,  46,  2, false },
        { "common", "ZPedalsButtonInfo",          72,  36,  2, false },
        { "common", "ZPedalsInfoBackground",     390, 600,  1, true  },
        { "common", "ZPedalsInfoButtonVisit",    192,  80,  2, true  },
        { "common", "ZPedalsInfoButtonTooltip",  192,  72,  2, true  },
        { "common", "ZPedalsInfoButtonContact",  192,  72,  2, true  },
        { "common", "ZPedalsInfoButtonExit",     192,  72,  2, true  },

        // Shared by the drive and high-gain products.
        { "krvl", "KRVLKnobInput",                66,  66, 61, false },
        { "krvl", "KRVLKnobOutput",               66,  66, 61, false },
        { "krvl", "KnobKRVLGain",                 72,  72, 61, true  },
        { "krvl", "KnobKRVLBass",                 72,  72, 61, true  },
        { "krvl", "KnobKRVLMiddle",               72,  72, 61, true  },
        { "krvl", "KnobKRVLTreble",               72,  72, 61, true  },
        { "krvl", "KnobKRVLLevel",                72,  72, 61, true  },

        { "skarnel", "ZPedalsKRBackground",      480, 672,  1, false },
        { "skarnel", "SwitchKRBypass",            75,  75,  2, false },
        { "skarnel", "SwitchKRCabSim",            50,  50,  2, false },
        { "skarnel", "LedKR",                     15,  15,  2, false },

        { "vorthal", "ZPedalsVLBackground",      480, 672,  1, false },
        { "vorthal", "SwitchVLBypass",            75,  75,  2, false },
        { "vorthal", "SwitchVLCabSim",            50,  50,  2, false },
        { "vorthal", "LedVL",                     15,  15,  2, false },

        { "orbelle", "ZPedalsOrbelleBackground", 480, 672,  1, false },
        { "orbelle", "OrbelleKnobInput",          66,  66, 61, false },
        { "orbelle", "OrbelleKnobOutput",         66,  66, 61, false },
        { "orbelle", "SwitchSlow",                48,  48,  2, false },
        { "orbelle", "SwitchMedium",              48,  48,  2, false },
        { "orbelle", "SwitchFast",                48,  48,  2, false },
        { "orbelle", "KnobSpeed",                346,  33, 87, false },
        { "orbelle", "KnobBias",                 114,  33, 49, false },
        { "orbelle", "KnobDepth",                114,  33, 49, false },
        { "orbelle", "KnobRamp",                 114,  33, 49, false },
        { "orbelle", "LedSpeed",                 346,  12, 88, false },
        { "orbelle", "OrbelleLenses",            344,  54,  7, false },
    };
    return pictures;
}

// A linear, exact match on the name that returns the first match, or null for an unknown name. The
// pointer stays valid because the vector is static and never modified.
const PictureSpec* findPicture (const juce::String& name)
{
    for (const auto& p : catalogue())
        if (name == p.name)
            return &p;
    return nullptr;
}

const std::vector<Placement>& placements()
{
    // Built once by an immediately called lambda; C++ guarantees that a function-local static is
    // initialised only once, even if first calls race.
    static const std::vector<Placement> list = []
    {
        std::vector<Placement> v;
        const char* backgrounds[] { "ZPedalsKRBackground", "ZPedalsVLBackground", "ZPedalsOrbelleBackground" };
        // The four meter strips sit at the same window rectangles on all three backgrounds, giving
        // twelve entries.
        for (const auto* bg : backgrounds)
        {
            v.push_back ({ "ZPedalsVuInL", bg, layout::inputMeterL });
            v.push_back ({ "ZPedalsVuInR", bg, layout::inputMeterR });
            v.push_back ({ "ZPedalsVuOutL", bg, layout::outputMeterL });
            v.push_back ({ "ZPedalsVuOutR", bg, layout::outputMeterR });
        }
        // The input and output knobs share pictures only on the first two backgrounds. The third
        // gets its own knob pictures below, at the same rectangles.
        for (const auto* bg : { backgrounds[0], backgrounds[1] })
        {
            v.push_back ({ "KRVLKnobInput", bg, layout::inputKnob });
            v.push_back ({ "KRVLKnobOutput", bg, layout::outputKnob });
        }
        // Each product's footswitch, cab switch and lamp go at the shared layout rectangles, but
        // only on that product's background.
        v.push_back ({ "SwitchKRBypass", backgrounds[0], layout::footswitch });
        v.push_back ({ "SwitchKRCabSim", backgrounds[0], layout::cabSwitch });
        v.push_back ({ "LedKR", backgrounds[0], layout::led });
        v.push_back ({ "SwitchVLBypass", backgrounds[1], layout::footswitch });
        v.push_back ({ "SwitchVLCabSim", backgrounds[1], layout::cabSwitch });
        v.push_back ({ "LedVL", backgrounds[1], layout::led });

        // Every picture named in this list is marked without alpha in the catalogue, as
        // Placement's opaque strips require.
        const auto* orb = backgrounds[2];
        v.push_back ({ "OrbelleKnobInput", orb, layout::inputKnob });
        v.push_back ({ "OrbelleKnobOutput", orb, layout::outputKnob });
        v.push_back ({ "SwitchSlow", orb, layout::presetSwitch[0] });
        v.push_back ({ "SwitchMedium", orb, layout::presetSwitch[1] });
        v.push_back ({ "SwitchFast", orb, layout::presetSwitch[2] });
        v.push_back ({ "KnobSpeed", orb, layout::speedSlider });
        v.push_back ({ "KnobBias", orb, layout::biasSlider });
        v.push_back ({ "KnobDepth", orb, layout::depthSlider });
        v.push_back ({ "KnobRamp", orb, layout::rampSlider });
        v.push_back ({ "LedSpeed", orb, layout::speedLeds });
        v.push_back ({ "OrbelleLenses", orb, layout::lenses });
        return v;
    }();
    return list;
}
