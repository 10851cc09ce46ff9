#pragma once

// A pedal's floor (benchmarks/floors) as a row of the table, run in the same
// measurement as the plug-ins so that the ratios hold.

#include "benchmarks/floors/PedalFloor.h"
#include "tools/compare/Contestant.h"

#include <memory>

namespace compare
{
class FloorContestant final : public Contestant
{
public:
    FloorContestant (std::unique_ptr<floors::PedalFloor> floor, Kind kind, double sampleRate, int blockSize);

    const ContestantInfo& info() const noexcept override { return about; }
    void process (juce::AudioBuffer<float>& stereo) override;

private:
    std::unique_ptr<floors::PedalFloor> floor;
    ContestantInfo about;
};
} // namespace compare
