#pragma once

#include <algorithm>
#include <cstdint>

#include "core/UsableSampleRate.h"

// A pedal's warm-up: half a second of silence run through its chain in blocks
// of the prepared size, at least one block, so that every filter settles on
// the constant levels its stages give at rest before the first real sample.
// A rate the pedals cannot use gets the one block.
inline int warmUpBlockCount (double sampleRate, int blockSize) noexcept
{
    if (blockSize <= 0 || ! isUsableSampleRate (sampleRate))
        return 1;
    const double count = 0.5 * sampleRate / (double) blockSize;
    return count >= 2.0 ? (int) count : 1;
}

// The warm-up of a pedal that could not design its filters when it was
// prepared (the rate was unusable, or there was no prepare). Such a pedal
// designs them on its first block at a usable rate; the warm-up its prepare
// would have run then takes the samples of the blocks that follow, as many
// as each block holds: they carry silence through the chain and come out
// silent. No block costs more than an ordinary one, and from the first sample
// after the warm-up's the pedal plays exactly as one just prepared at that
// rate, with the knobs of the block that began the warm-up, would from its
// first sample.
class DeferredWarmUp
{
public:
    // At every prepare: true when the pedal can design for the rate now (and
    // run its own warm-up); otherwise the first block at a usable rate will.
    // Drops a warm-up that runs.
    bool prepared (double sampleRate, int blockSize) noexcept
    {
        preparedBlockSize = blockSize;
        remaining = 0;
        designed = isUsableSampleRate (sampleRate);
        return designed;
    }

    // On a block at a usable rate: true when the pedal must design for it
    // now, because no prepare had a usable rate or the rate moved again
    // before the warm-up was done. The warm-up then begins, counted in the
    // prepared block size (or this block's, when no prepare gave one).
    bool needsDesignFor (double sampleRate, int numSamples) noexcept
    {
        if (numSamples < 1 || (designed && ! (remaining > 0 && sampleRate != rate)))
            return false;
        designed = true;
        const int size = preparedBlockSize > 0 ? preparedBlockSize : numSamples;
        remaining = (std::int64_t) warmUpBlockCount (sampleRate, size) * size;
        rate = sampleRate;
        return true;
    }

    bool isRunning() const noexcept { return remaining > 0; }

    // How many of a block's first numSamples belong to the warm-up; they are
    // counted as done.
    int take (int numSamples) noexcept
    {
        const int count = (int) std::min<std::int64_t> (std::max (numSamples, 0), remaining);
        remaining -= count;
        return count;
    }

private:
    int preparedBlockSize = 0;
    std::int64_t remaining = 0;
    double rate = 0.0;
    bool designed = false;
};
