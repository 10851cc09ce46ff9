#pragma once

// A pedal's recursion bound: the time its longest serial recursion needs,
// with the two channels in the two lanes of one vector, so that they cost
// one chain of dependent operations, not two. Each step of such a recursion
// waits for the one before, and the wait is fixed by the order of the
// arithmetic, which is what gives the pedal's output its bits: no
// implementation that gives the same bits can take less time on the same
// processor (the phaser's within limits: see TwoLaneOrbelleStage.h).
// Everything else the pedal does (its other recursions, the resampling, the
// gain stages, the copies) could in principle overlap with this chain; the
// bound leaves it out.
//
// - Skarnel: the coupling band-pass, a fifth-order direct form at the
//   oversampled rate (factor samples per frame, the factor the pedal picks
//   for the rate: 12 at 44.1 and 48 kHz, 6 at 96, 3 at 192);
// - Vorthal: its coupling band-pass, fourth order, likewise;
// - Orbelle: one all-pass stage (the first) on the pedal's input: each of the
//   six stages waits only for its own previous sample, so the six chains
//   could run side by side, and one of them is the bound.
//
// The kernels compute what the pedal computes at that point, to the bit
// (tests/benchmarks/bounds); their inputs are the block's samples (the drive
// pedals' zero-stuffed) rather than what the pedal's earlier steps make of
// them, which changes no step's timing.

#include <memory>
#include <string>

namespace bounds
{
class RecursionBound
{
public:
    virtual ~RecursionBound() = default;

    // "Skarnel", "Vorthal", "Orbelle".
    virtual std::string pedal() const = 0;
    // Designs the recursion for the rate, at rest, with room for blocks of
    // up to maxBlock samples.
    virtual void prepare (double sampleRate, int maxBlock) = 0;
    // One block of both channels through the recursion; n <= maxBlock.
    virtual void process (const float* left, const float* right, int n) noexcept = 0;
    // The recursion's outputs of the last block, both channels interleaved
    // (left, right, left, …): n·factor pairs for the drive pedals, n for
    // the phaser.
    virtual const float* outputs() const noexcept = 0;
};

// The bound of a pedal by name, or null when this build lacks that pedal.
std::unique_ptr<RecursionBound> makeRecursionBound (const std::string& pedal);
} // namespace bounds
