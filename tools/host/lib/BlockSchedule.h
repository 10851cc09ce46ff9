#pragma once

#include <vector>

#include <juce_core/juce_core.h>

namespace zpedals::host
{
// The sizes of the blocks a host hands out, one after the other. Hosts do
// not promise a fixed size, and a size of 0 is a legal (empty) block.
//   "512"        every block 512 samples
//   "64,7,0,512" these sizes in turn, repeated
//   "1-4096"     random sizes in 1..4096 (seeded: the same run every time)
class BlockSchedule
{
public:
    static BlockSchedule fixed (int size);
    static BlockSchedule cycle (std::vector<int> sizes);
    static BlockSchedule random (int minimum, int maximum, int seed = 1);
    // Throws std::invalid_argument on text it cannot read.
    static BlockSchedule parse (const juce::String& text);

    int maximum() const;
    // The next block's size; starts over after restart().
    int next();
    void restart();
    juce::String describe() const;

private:
    BlockSchedule() = default;

    std::vector<int> sizes;      // cycle
    int minimumSize = 0, maximumSize = 0;
    bool isRandom = false;
    int seed = 1;
    size_t position = 0;
    juce::Random generator;
};
} // namespace zpedals::host
