#pragma once

// The comparison table, in Markdown (readable in a terminal as it is, and
// ready for docs/performance.md): one row per contestant, grouped by kind,
// our plug-in and its floor first.

#include "tools/compare/Contestant.h"
#include "tools/compare/Measurement.h"

#include <iosfwd>
#include <memory>
#include <vector>

namespace compare
{
void printTable (std::ostream& out, const std::vector<std::unique_ptr<Contestant>>& contestants,
                 const std::vector<Timing>& timings);
} // namespace compare
