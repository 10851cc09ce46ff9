/*
 * Holds the fixed list of LV2 plug-ins to compare against. Each entry gives the plug-in's
 * identifying URI, the display name used in the table, the package named in the not-installed
 * message, its kind, and which of our pedals its ratios are set against.
 */
#include "tools/compare/PeerCatalogue.h"

namespace compare
{
const std::vector<Peer>& peerCatalogue()
{
    // Built once on the first call and returned by reference after that. Its order is the order in
    // which peers are loaded and measured, while the printed table re-sorts them by kind and
    // speed.
    static const std::vector<Peer> peers {
        { "http://guitarix.sourceforge.net/plugins/gx_phaser#_phaser", "gx_phaser", "guitarix-lv2", Kind::phaser, "Orbelle" },
        { "http://plugin.org.uk/swh-plugins/lfoPhaser", "lfoPhaser", "swh-lv2", Kind::phaser, "Orbelle" },
        { "http://plugin.org.uk/swh-plugins/autoPhaser", "autoPhaser", "swh-lv2", Kind::phaser, "Orbelle" },
        { "http://invadarecords.com/plugins/lv2/phaser/stereo", "Invada phaser (stereo)", "invada-studio-plugins-lv2", Kind::phaser, "Orbelle" },
        // CS Phaser 1 with its own oscillator: the plain cs_phaser1 has control
        // voltage inputs, which JUCE 7's LV2 host leaves unconnected and which
        // that plug-in then reads through a null pointer.
        { "http://drobilla.net/plugins/fomp/cs_phaser1_lfo", "CS Phaser 1 (LFO)", "fomp", Kind::phaser, "Orbelle" },

        { "http://guitarix.sourceforge.net/plugins/gxts9#ts9sim", "gx TS9", "guitarix-lv2", Kind::drive, "Skarnel" },
        { "http://guitarix.sourceforge.net/plugins/gx_mxrdist_#_mxrdist_", "gx MXR Distortion+", "guitarix-lv2", Kind::drive, "Skarnel" },
        { "http://plugin.org.uk/swh-plugins/foverdrive", "foverdrive", "swh-lv2", Kind::drive, "Skarnel" },
        { "http://drobilla.net/plugins/mda/Overdrive", "mda Overdrive", "mda-lv2", Kind::drive, "Skarnel" },
        { "http://invadarecords.com/plugins/lv2/tube/stereo", "Invada tube (stereo)", "invada-studio-plugins-lv2", Kind::drive, "Skarnel" },

        { "http://guitarix.sourceforge.net/plugins/gx_bossds1_#_bossds1_", "gx DS-1", "guitarix-lv2", Kind::highGain, "Vorthal" },
        { "http://guitarix.sourceforge.net/plugins/gx_muff_#_muff_", "gx Muff", "guitarix-lv2", Kind::highGain, "Vorthal" },
    };
    return peers;
}
} // namespace compare
