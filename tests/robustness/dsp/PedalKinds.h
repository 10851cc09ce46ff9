#pragma once

#include "dsp/PedalRig.h"
#include "pedals/drive/SkarnelProcessor.h"
#include "pedals/highgain/VorthalProcessor.h"
#include "pedals/phaser/OrbelleLFO.h"
#include "pedals/phaser/OrbelleProcessor.h"

#include <memory>
#include <vector>

// A pedal whose processBlock calls are counted, its prepare's warm-up
// included (the prepare makes them through the virtual slot).
template <typename Pedal>
struct CountedPedal : Pedal, BlockCount
{
    void processBlock (float* data, double rate, int n, bool highQuality, bool* buttons, float* sliders,
                       float** workBuffers) override
    {
        ++blocks;
        Pedal::processBlock (data, rate, n, highQuality, buttons, sliders, workBuffers);
    }
};

// The three products' pedals, with the work buffers their processors hand
// them.
inline const std::vector<PedalKind>& pedalKinds()
{
    static const std::vector<PedalKind> kinds {
        { "Skarnel", [] { return std::make_unique<CountedPedal<SkarnelProcessor>>(); }, {}, { 4, 48, 48, 48 } },
        { "Vorthal", [] { return std::make_unique<CountedPedal<VorthalProcessor>>(); }, {}, { 4, 48, 48, 48 } },
        { "Orbelle", [] { return std::make_unique<CountedPedal<OrbelleProcessor>>(); },
          [] { return std::make_unique<OrbelleLFO>(); }, { 4, 4, 4, 4, 4 } },
    };
    return kinds;
}
