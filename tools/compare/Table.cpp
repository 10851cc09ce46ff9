/*
 * Formats measurement results as Markdown tables. printTable pairs each contestant with its timing
 * by index and records our plug-in and bound medians per pedal. It sorts rows by kind, then by our
 * plug-in, our bound and the rest, then by speed, and prints ratios against those medians.
 * printSweep looks up cells by pedal, rate and block, and leaves any unmeasured figure blank.
 */
#include "tools/compare/Table.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

namespace compare
{
namespace
{
struct Row
{
    // Points into the contestant's info, so the contestants must outlive the rows.
    const ContestantInfo* info;
    Timing timing;
};

// Our plug-in first, then its recursion bound, then the rest from fastest to slowest.
int rank (const ContestantInfo& info)
{
    // Peers and other builds share rank 2 and are ordered among themselves by speed.
    return info.role == Role::plugin ? 0 : info.role == Role::bound ? 1 : 2;
}

std::string fixed (double value, int decimals)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision (decimals) << value;
    return s.str();
}

std::string ratio (double numerator, double denominator)
{
    // For example, 300 over 150 gives "2.00 x". The result is blank when the denominator is not
    // positive, such as a missing bound of 0.
    return denominator > 0 ? fixed (numerator / denominator, 2) + " x" : "";
}

// Time per stereo frame against the time between frames.
std::string coreShare (double nsPerFrame, double sampleRate)
{
    // ns per frame times frames per second gives ns per second; times 1e-9 and 100, that is a
    // percentage. For example, 200 ns at 48000 Hz gives 0.96, printed "1.0 %".
    return fixed (nsPerFrame * sampleRate * 1e-7, 1) + " %";
}

std::string rateName (double sampleRate)
{
    std::ostringstream s;
    // Uses default stream formatting, so 44100 prints "44.1 kHz" and 48000 prints "48 kHz".
    s << sampleRate / 1000.0 << " kHz";
    return s.str();
}
} // namespace

void printTable (std::ostream& out, const std::vector<std::unique_ptr<Contestant>>& contestants,
                 const std::vector<Timing>& timings, double sampleRate)
{
    std::vector<Row> rows;
    // If two contestants share a pedal and role, the later one's median wins.
    std::map<std::string, double> ourPlugin, ourBound; // by pedal name
    for (size_t i = 0; i < contestants.size(); ++i)
    {
        const auto& info = contestants[i]->info();
        rows.push_back ({ &info, timings[i] });
        if (info.role == Role::plugin)
            ourPlugin[info.pedal] = timings[i].medianNs;
        else if (info.role == Role::bound)
            ourBound[info.pedal] = timings[i].medianNs;
    }
    // The sort is stable, so exact ties keep lineup order.
    std::stable_sort (rows.begin(), rows.end(), [] (const Row& a, const Row& b) {
        if (a.info->kind != b.info->kind)
            return a.info->kind < b.info->kind;
        if (rank (*a.info) != rank (*b.info))
            return rank (*a.info) < rank (*b.info);
        return a.timing.medianNs < b.timing.medianNs;
    });

    out << "| kind | pedal | from | ns per stereo frame | runs' range | share of one core | vs our recursion bound "
           "| vs our plug-in |\n"
        << "|---|---|---|---:|---:|---:|---:|---:|\n";
    for (const auto& row : rows)
    {
        const auto& info = *row.info;
        // Looked up by pedal name, so a peer finds the figures of the pedal it is compared with.
        const auto bound = ourBound.find (info.pedal);
        const auto plugin = ourPlugin.find (info.pedal);
        // Other builds count as ours: they are printed in bold and get a ratio to the bound.
        const bool ours = info.role != Role::peer;
        out << "| " << kindName (info.kind) << " | " << (ours ? "**" + info.name + "**" : info.name) << " | "
            << info.source << " | " << fixed (row.timing.medianNs, 1) << " | " << fixed (row.timing.lowestNs, 0) << "–"
            << fixed (row.timing.highestNs, 0) << " | " << coreShare (row.timing.medianNs, sampleRate) << " | "
            << (ours && bound != ourBound.end() ? ratio (row.timing.medianNs, bound->second) : "") << " | "
            << (info.role != Role::plugin && plugin != ourPlugin.end() ? ratio (row.timing.medianNs, plugin->second)
                                                                        : "")
            << " |\n";
    }
}

void printSweep (std::ostream& out, const std::vector<SweepCell>& cells, const std::vector<double>& rates,
                 const std::vector<int>& blockSizes)
{
    const auto find = [&] (const std::string& pedal, double rate, int block) -> const SweepCell* {
        for (const auto& c : cells)
            if (c.pedal == pedal && c.sampleRate == rate && c.blockSize == block)
                return &c;
        return nullptr;
    };
    std::vector<std::string> pedals;
    for (const auto& c : cells)
        if (std::find (pedals.begin(), pedals.end(), c.pedal) == pedals.end())
            pedals.push_back (c.pedal);
    // blockSizes must not be empty. The smallest block names the core-share column, and the
    // largest names the bound comparison.
    const int smallest = *std::min_element (blockSizes.begin(), blockSizes.end());
    const int largest = *std::max_element (blockSizes.begin(), blockSizes.end());

    out << "| pedal | rate |";
    for (int block : blockSizes)
        out << " block " << block << " |";
    out << " share of one core, block " << smallest << " | recursion bound | block " << largest << " vs bound |\n|---|---|";
    // The first two columns are left-aligned; then come one column per block size plus the three
    // summary columns, all right-aligned.
    for (size_t k = 0; k < blockSizes.size() + 3; ++k)
        out << "---:|";
    out << "\n";
    for (const auto& pedal : pedals)
        for (double rate : rates)
        {
            out << "| " << pedal << " | " << rateName (rate) << " |";
            for (int block : blockSizes)
            {
                const auto* c = find (pedal, rate, block);
                out << " " << (c != nullptr && c->pluginNs > 0 ? fixed (c->pluginNs, 1) : "") << " |";
            }
            const auto* small = find (pedal, rate, smallest);
            const auto* large = find (pedal, rate, largest);
            out << " " << (small != nullptr && small->pluginNs > 0 ? coreShare (small->pluginNs, rate) : "") << " | "
                << (large != nullptr && large->boundNs > 0 ? fixed (large->boundNs, 1) : "") << " | "
                << (large != nullptr && large->pluginNs > 0 ? ratio (large->pluginNs, large->boundNs) : "") << " |\n";
        }
}
} // namespace compare
