#pragma once

// What a product's processor allocates when the host hands it a block longer
// than the prepared size: the work buffers, in index order, then the level
// ramp, then whatever the core processor grows, each at the new length.
// Needs the counting allocator of tests/core/RealtimeProbe.cpp in the
// executable.

#include "core/PluginProcessor.h"
#include "tests/core/RealtimeProbe.h"

#include <cstddef>
#include <vector>

inline std::vector<std::size_t> allocationsOfAGrownBlock (int preparedSize, int grownSize)
{
    ZPedalsAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, preparedSize);
    processor.prepareToPlay (48000.0, preparedSize);
    juce::AudioBuffer<float> block (2, grownSize);
    block.clear();
    juce::MidiBuffer midi;

    RealtimeProbe::arm();
    processor.processBlock (block, midi);
    const auto counts = RealtimeProbe::disarm();

    const auto recorded = counts.allocations < RealtimeProbe::Counts::recordedSizes
                              ? (std::size_t) counts.allocations
                              : (std::size_t) RealtimeProbe::Counts::recordedSizes;
    return std::vector<std::size_t> (counts.sizes, counts.sizes + recorded);
}
