#pragma once

// Times every contestant in one measurement: several runs, each of which
// gives every contestant the same stretch of noise in turn (the order
// rotates from run to run), so that a slow spell of a shared machine falls on
// all of them alike. A contestant's figure is the median of its runs.

#include "tools/compare/Contestant.h"
#include "tools/compare/StereoNoise.h"

#include <memory>
#include <vector>

namespace compare
{
struct MeasureOptions
{
    int runs = 9;
    double secondsPerRun = 1.0;   // seconds of audio each contestant processes per run
    double warmUpSeconds = 0.5;   // processed once before the first run, untimed
    bool wallClock = false;       // thread CPU time unless set
};

struct Timing
{
    double medianNs = 0;  // per stereo frame
    double lowestNs = 0;
    double highestNs = 0;
};

// The middle value (the mean of the two middle ones for an even count); not empty.
double median (std::vector<double> values);

std::vector<Timing> measure (std::vector<std::unique_ptr<Contestant>>& contestants, const StereoNoise& noise,
                             double sampleRate, const MeasureOptions& options);
} // namespace compare
