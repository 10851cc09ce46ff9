// zpedals-compare: times our built plug-ins, their recursion bounds and
// Debian's LV2 pedals on the same stereo noise, in one measurement, and
// prints one table; or (--sweep) our plug-ins and bounds at several rates and
// block sizes. scripts/compare.sh installs the peers, builds everything and
// runs this.

#include "tools/compare/Lineup.h"
#include "tools/compare/Measurement.h"
#include "tools/compare/StereoNoise.h"
#include "tools/compare/Sweep.h"
#include "tools/compare/Table.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// Printed to standard output for --help, and to the error stream with exit code 2 whenever parsing
// fails.
const char* const usage = R"(usage: zpedals-compare [options]
  --runs N         runs per contestant; the table gives the median (default 9)
  --seconds S      seconds of audio per contestant and run (default 1)
  --rate HZ        sample rate (default 48000)
  --block N        block size (default 512)
  --only TEXT      only rows whose name or source contains TEXT
  --no-peers       our plug-ins and their recursion bounds only
  --sweep          our plug-ins and bounds at 44.1, 48, 96 and 192 kHz in blocks
                   of 16, 64 and 512, every setting in every run (--rate,
                   --block, --vst3 and the peers do not apply)
  --vst3 L=PATH    also time the VST3 bundle at PATH as "L", a label that starts
                   with our pedal's name (another build of it, say)
  --wall           wall-clock time instead of the thread's CPU time
  --list-lv2       print every LV2 plug-in URI found, and stop
  --help           this text
)";

// Everything parsed from the command line. The lineup and measurement settings go straight to
// their modules, and the three flags pick which mode main runs.
struct Options
{
    compare::LineupOptions lineup;
    compare::MeasureOptions measure;
    bool listLv2 = false;
    bool sweep = false;
    bool help = false;
};

// Returns false on an unknown word, on an option that needs a value but is the last word, or on a
// --vst3 value without a label. A repeated option overwrites the earlier one, except --vst3, whose
// values accumulate.
bool parse (int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Checked before the option is matched, so a trailing "--runs" with no value fails the
        // whole parse instead of reading past argv.
        const bool hasValue = i + 1 < argc;
        // The clamps bound what atoi and atof give for junk: "--runs abc" reads 0 and becomes 1,
        // "--rate 0" becomes 8000 Hz, and "--seconds 0" becomes 0.01 s.
        if (arg == "--runs" && hasValue)
            o.measure.runs = std::max (1, std::atoi (argv[++i]));
        else if (arg == "--seconds" && hasValue)
            o.measure.secondsPerRun = std::max (0.01, std::atof (argv[++i]));
        else if (arg == "--rate" && hasValue)
            o.lineup.sampleRate = std::max (8000.0, std::atof (argv[++i]));
        else if (arg == "--block" && hasValue)
            o.lineup.blockSize = std::max (1, std::atoi (argv[++i]));
        else if (arg == "--only" && hasValue)
            o.lineup.only = argv[++i];
        else if (arg == "--vst3" && hasValue)
        {
            const std::string value = argv[++i];
            const auto equals = value.find ('=');
            // A label is required because addOurPlugins matches it against the pedal names.
            // Everything after the first '=' is the path, so a path may itself contain '='.
            if (equals == std::string::npos || equals == 0)
                return false;
            o.lineup.extraBundles.emplace_back (value.substr (0, equals), value.substr (equals + 1));
        }
        else if (arg == "--no-peers")
            o.lineup.withPeers = false;
        else if (arg == "--wall")
            o.measure.wallClock = true;
        else if (arg == "--sweep")
            o.sweep = true;
        else if (arg == "--list-lv2")
            o.listLv2 = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else
            return false;
    }
    return true;
}

const char* timeKind (const compare::MeasureOptions& options)
{
    return options.wallClock ? "wall-clock" : "thread CPU";
}

// The rates and block sizes are fixed here, not taken from --rate and --block; only the filter and
// the measurement settings carry over.
int runSweep (const Options& options)
{
    const std::vector<double> rates { 44100.0, 48000.0, 96000.0, 192000.0 };
    const std::vector<int> blockSizes { 16, 64, 512 };
    const auto cells = compare::measureSweep (rates, blockSizes, options.lineup.only, options.measure);
    // Exit code 1 means nothing could be measured, because everything was filtered out or failed
    // to load. This is distinct from 2, which means a bad command line.
    if (cells.empty())
    {
        std::cerr << "nothing to compare\n";
        return 1;
    }
    std::cout << "Our plug-ins, ns per stereo frame (stereo white noise, default parameters; median of "
              << options.measure.runs << " runs of " << options.measure.secondsPerRun << " s of audio each, "
              << timeKind (options.measure) << " time).\n\n";
    compare::printSweep (std::cout, cells, rates, blockSizes);
    return 0;
}
} // namespace

// Parse failure is checked before --help, so "--help --bogus" prints the usage as an error with
// code 2.
int main (int argc, char** argv)
{
    Options options;
    if (! parse (argc, argv, options))
    {
        std::cerr << usage;
        return 2;
    }
    if (options.help)
    {
        std::cout << usage;
        return 0;
    }

    // JUCE is initialised only after parsing, so usage errors and help need none of it. It stays
    // up until main returns, and so outlives the lineup declared after it, along with that
    // lineup's plug-ins and formats.
    const juce::ScopedJuceInitialiser_GUI juce;
    if (options.listLv2)
    {
        compare::listLv2Plugins();
        return 0;
    }

    // The sweep builds its own lineups, one per setting, so --vst3 and the peers play no part
    // there.
    if (options.sweep)
        return runSweep (options);

    auto lineup = compare::assembleLineup (options.lineup);
    if (lineup.contestants.empty())
    {
        std::cerr << "nothing to compare\n";
        return 1;
    }

    // The noise is cut into blocks of exactly the lineup's block size, the size the plug-ins were
    // loaded with.
    const compare::StereoNoise noise (options.lineup.sampleRate, options.lineup.blockSize);
    const auto timings = compare::measure (lineup.contestants, noise, options.lineup.sampleRate, options.measure);

    std::cout << "Stereo white noise at " << options.lineup.sampleRate << " Hz in blocks of " << options.lineup.blockSize
              << ", default parameters; median of " << options.measure.runs << " runs of "
              << options.measure.secondsPerRun << " s of audio each, "
              << timeKind (options.measure) << " time.\n\n";
    // timings is index-aligned with lineup.contestants, and printTable pairs them by that index.
    compare::printTable (std::cout, lineup.contestants, timings, options.lineup.sampleRate);
    return 0;
}
