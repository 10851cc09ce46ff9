#pragma once

// A pedal's recursion bound (benchmarks/bounds) as a row of the table, run
// in the same measurement as the plug-ins so that the ratios hold.

#include "benchmarks/bounds/RecursionBound.h"
#include "tools/compare/Contestant.h"

#include <memory>

namespace compare
{
class BoundContestant final : public Contestant
{
public:
    BoundContestant (std::unique_ptr<bounds::RecursionBound> bound, Kind kind, double sampleRate, int blockSize);

    const ContestantInfo& info() const noexcept override { return about; }
    void process (juce::AudioBuffer<float>& stereo) override;

private:
    std::unique_ptr<bounds::RecursionBound> bound;
    ContestantInfo about;
};
} // namespace compare
