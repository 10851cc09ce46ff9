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
    const ContestantInfo* info;
    Timing timing;
};

// Our plug-in first, then its floor, then the peers from fastest to slowest.
int rank (const ContestantInfo& info)
{
    return info.isOurs ? (info.isFloor ? 1 : 0) : 2;
}

std::string fixed (double value, int decimals)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision (decimals) << value;
    return s.str();
}

std::string ratio (double numerator, double denominator)
{
    return denominator > 0 ? fixed (numerator / denominator, 2) + " x" : "";
}
} // namespace

void printTable (std::ostream& out, const std::vector<std::unique_ptr<Contestant>>& contestants,
                 const std::vector<Timing>& timings)
{
    std::vector<Row> rows;
    std::map<std::string, double> ourPlugin, ourFloor; // by pedal name
    for (size_t i = 0; i < contestants.size(); ++i)
    {
        const auto& info = contestants[i]->info();
        rows.push_back ({ &info, timings[i] });
        if (info.isOurs)
            (info.isFloor ? ourFloor : ourPlugin)[info.pedal] = timings[i].medianNs;
    }
    std::stable_sort (rows.begin(), rows.end(), [] (const Row& a, const Row& b) {
        if (a.info->kind != b.info->kind)
            return a.info->kind < b.info->kind;
        if (rank (*a.info) != rank (*b.info))
            return rank (*a.info) < rank (*b.info);
        return a.timing.medianNs < b.timing.medianNs;
    });

    out << "| kind | pedal | from | ns per stereo frame | runs' range | vs our floor | vs our plug-in |\n"
        << "|---|---|---|---:|---:|---:|---:|\n";
    for (const auto& row : rows)
    {
        const auto& info = *row.info;
        const auto floor = ourFloor.find (info.pedal);
        const auto plugin = ourPlugin.find (info.pedal);
        const bool ourPluginRow = info.isOurs && ! info.isFloor;
        out << "| " << kindName (info.kind) << " | " << (info.isOurs ? "**" + info.name + "**" : info.name) << " | "
            << info.source << " | " << fixed (row.timing.medianNs, 1) << " | " << fixed (row.timing.lowestNs, 0) << "–"
            << fixed (row.timing.highestNs, 0) << " | "
            << (floor != ourFloor.end() ? ratio (row.timing.medianNs, floor->second) : "") << " | "
            << (plugin != ourPlugin.end() && ! ourPluginRow ? ratio (row.timing.medianNs, plugin->second) : "")
            << " |\n";
    }
}
} // namespace compare
