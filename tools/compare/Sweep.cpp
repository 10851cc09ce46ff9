/*
 * Runs the timing over a grid of sample rates and block sizes. Each setting has its own lineup,
 * without peers, and noise cut for that rate and block. Runs rotate over the settings, and each
 * measurement times one run of every contestant in a setting. The per-run figures are then merged
 * into one cell per pedal, rate and block, holding the plug-in and bound medians.
 */
#include "tools/compare/Sweep.h"

#include "tools/compare/Lineup.h"
#include "tools/compare/StereoNoise.h"

#include <algorithm>
#include <memory>

namespace compare
{
namespace
{
struct Setting
{
    double rate;
    int block;
    Lineup lineup;
    std::unique_ptr<StereoNoise> noise;
    // One list of per-run figures per contestant, index-aligned with lineup.contestants.
    std::vector<std::vector<double>> runs; // per contestant
};
} // namespace

std::vector<SweepCell> measureSweep (const std::vector<double>& rates, const std::vector<int>& blockSizes,
                                     const std::string& only, const MeasureOptions& options)
{
    std::vector<Setting> settings;
    for (double rate : rates)
        for (int block : blockSizes)
        {
            LineupOptions lineupOptions;
            lineupOptions.sampleRate = rate;
            lineupOptions.blockSize = block;
            lineupOptions.only = only;
            lineupOptions.withPeers = false;
            // Every setting's plug-ins are loaded up front and stay loaded for the whole sweep.
            Setting s { rate, block, assembleLineup (lineupOptions), std::make_unique<StereoNoise> (rate, block), {} };
            s.runs.resize (s.lineup.contestants.size());
            // Settings where the filter or loading left nothing are dropped.
            if (! s.lineup.contestants.empty())
                settings.push_back (std::move (s));
        }

    for (int run = 0; run < options.runs; ++run)
        for (size_t k = 0; k < settings.size(); ++k)
        {
            auto& s = settings[(k + (size_t) run) % settings.size()];
            MeasureOptions once = options;
            once.runs = 1;
            // Only the first run warms up each setting.
            if (run > 0)
                once.warmUpSeconds = 0.0;
            // With runs set to 1, each timing's median is that run's single figure.
            const auto timings = measure (s.lineup.contestants, *s.noise, s.rate, once);
            for (size_t i = 0; i < timings.size(); ++i)
                s.runs[i].push_back (timings[i].medianNs);
        }

    std::vector<SweepCell> cells;
    for (auto& s : settings)
        for (size_t i = 0; i < s.lineup.contestants.size(); ++i)
        {
            const auto& info = s.lineup.contestants[i]->info();
            auto cell = std::find_if (cells.begin(), cells.end(), [&] (const SweepCell& c) {
                return c.pedal == info.pedal && c.sampleRate == s.rate && c.blockSize == s.block;
            });
            if (cell == cells.end())
                cell = cells.insert (cells.end(), { info.pedal, s.rate, s.block, 0.0, 0.0 });
            (info.role == Role::bound ? cell->boundNs : cell->pluginNs) = median (s.runs[i]);
        }
    return cells;
}
} // namespace compare
