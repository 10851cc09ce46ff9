#pragma once

// The comparison tables, in Markdown (readable in a terminal as they are,
// and ready for docs/performance.md).

#include "tools/compare/Contestant.h"
#include "tools/compare/Measurement.h"
#include "tools/compare/Sweep.h"

#include <iosfwd>
#include <memory>
#include <vector>

namespace compare
{
// One row per contestant, grouped by kind, our plug-in and its recursion
// bound first; the share of one core a contestant takes at sampleRate.
void printTable (std::ostream& out, const std::vector<std::unique_ptr<Contestant>>& contestants,
                 const std::vector<Timing>& timings, double sampleRate);

// A row per pedal and rate, a column per block size, the share of one core
// at the smallest block, and the ratio to the recursion bound at the largest.
void printSweep (std::ostream& out, const std::vector<SweepCell>& cells, const std::vector<double>& rates,
                 const std::vector<int>& blockSizes);
} // namespace compare
