#pragma once

// Our plug-ins and their recursion bounds at several rates and block sizes.
// Every setting is loaded first; then each run gives every setting one
// measurement in turn (the order rotating from run to run), so that a slow
// spell of a shared machine falls on all settings alike. A cell's figure is
// the median of its runs.

#include "tools/compare/Measurement.h"

#include <string>
#include <vector>

namespace compare
{
struct SweepCell
{
    std::string pedal;
    double sampleRate = 0;
    int blockSize = 0;
    double pluginNs = 0; // median per stereo frame; 0 when not measured
    double boundNs = 0;
};

// only: as LineupOptions::only. Runs and seconds per run from options.
std::vector<SweepCell> measureSweep (const std::vector<double>& rates, const std::vector<int>& blockSizes,
                                     const std::string& only, const MeasureOptions& options);
} // namespace compare
