#include "common/RunMode.h"
#include "common/SampleScan.h"
#include "inprocess/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int maxBlock = 512;

// The value below which the given fraction of v lies.
double quantile (std::vector<double> v, double fraction)
{
    if (v.empty())
        return 0.0;

    const auto k = (size_t) (fraction * (double) (v.size() - 1));
    std::nth_element (v.begin(), v.begin() + (long) k, v.end());
    return v[k];
}

// The same two seconds of noise at the default setting: what the plug-in
// gives for them must not wander over the soak.
struct Checkpoint
{
    double dc[2] {};
    double rms[2] {};
    double blockSeconds = 0.0; // median time of its blocks
};

Checkpoint runCheckpoint (ProcessorHarness& h, const std::vector<float>& defaults)
{
    h.setAll (defaults);
    juce::Random random (555);
    juce::AudioBuffer<float> block (2, maxBlock);
    Checkpoint c;
    const int blocks = (int) (2.0 * sampleRate) / maxBlock;
    long counted = 0;
    std::vector<double> times;

    for (int b = 0; b < blocks; ++b)
    {
        fillNoise (block, 2, maxBlock, random, 0.5f);
        const auto t0 = std::chrono::steady_clock::now();
        h.process (block);
        times.push_back (std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count());

        // The first second lets fades and glides finish.
        if (b < blocks / 2)
            continue;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < maxBlock; ++i)
            {
                const double x = block.getSample (ch, i);
                c.dc[ch] += x;
                c.rms[ch] += x * x;
            }

        counted += maxBlock;
    }

    for (int ch = 0; ch < 2; ++ch)
    {
        c.dc[ch] /= (double) counted;
        c.rms[ch] = std::sqrt (c.rms[ch] / (double) counted);
    }

    c.blockSeconds = quantile (times, 0.5);
    return c;
}
} // namespace

// Ten minutes of audio (an hour in the long mode) with random automation,
// random block sizes and now and then an empty block. Nothing may go
// non-finite, the DC level and loudness of a fixed checkpoint signal must
// not drift, and the time per sample must stay steady. The figures are
// printed; the timing check only catches gross outliers.
TEST (Soak, TenMinutesOfRandomAutomation)
{
    ProcessorHarness h;
    h.prepare (sampleRate, maxBlock);
    const auto defaults = h.values();
    const int numParameters = h.parameters().size();
    const double minutes = runMode::pick (10.0, 60.0);
    const auto totalSamples = (long) (minutes * 60.0 * sampleRate);

    juce::Random random (2718);
    juce::AudioBuffer<float> block (2, maxBlock);
    SampleScan scan;
    std::vector<Checkpoint> checkpoints { runCheckpoint (h, defaults) };
    std::vector<double> minuteMedians;
    std::vector<double> perSample;  // seconds per sample of this minute's blocks of 64 or more
    long blocksTimed = 0, outliers = 0;
    long done = 0, nextMinute = (long) (60.0 * sampleRate);

    while (done < totalSamples)
    {
        // Random automation: a few parameters every block or so.
        for (int k = random.nextInt (3); k > 0; --k)
        {
            const int p = random.nextInt (numParameters);
            h.set (p, h.isSwitch (p) ? (random.nextInt (8) == 0 ? 1.0f : 0.0f) : random.nextFloat());
        }

        const int n = random.nextInt (50) == 0 ? 0 : 1 + random.nextInt (maxBlock);
        block.setSize (2, n, false, false, true);
        fillNoise (block, 2, n, random);

        const auto t0 = std::chrono::steady_clock::now();
        h.process (block);
        const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();

        scan.add (block, 2, 0, n);
        done += n;

        if (n >= 64)
            perSample.push_back (seconds / n);

        if (done >= nextMinute)
        {
            const double m = quantile (perSample, 0.5);
            minuteMedians.push_back (m);

            for (auto s : perSample)
                outliers += s > 20.0 * m ? 1 : 0;

            blocksTimed += (long) perSample.size();
            perSample.clear();
            checkpoints.push_back (runCheckpoint (h, defaults));
            nextMinute += (long) (60.0 * sampleRate);
        }
    }

    std::cout << "  " << h.product().name << ": " << minutes << " min of audio with random automation, peak " << scan.peak
              << "\n  median time per block of 512 by minute:";
    for (auto m : minuteMedians)
        std::cout << " " << juce::String (m * 512.0 * 1.0e6, 1);
    std::cout << " us\n  blocks over 20x their minute's median: " << outliers << " of " << blocksTimed
              << "\n  checkpoints (the same 2 s at the default setting), by minute:\n    DC left:";
    for (const auto& c : checkpoints)
        std::cout << " " << juce::String (c.dc[0], 6);
    std::cout << "\n    RMS left:";
    for (const auto& c : checkpoints)
        std::cout << " " << juce::String (c.rms[0], 4);
    std::cout << "\n    median block time:";
    for (const auto& c : checkpoints)
        std::cout << " " << juce::String (c.blockSeconds * 1.0e6, 1);
    std::cout << " us\n";

    EXPECT_TRUE (scan.clean()) << scan;
    EXPECT_LE (scan.peak, h.product().outputBound);
    EXPECT_LE (outliers, blocksTimed / 100 + 5) << "blocks far slower than the rest";

    // The same work at every checkpoint: its time must not grow.
    const auto [fastest, slowest] = std::minmax_element (checkpoints.begin(), checkpoints.end(),
        [] (const Checkpoint& a, const Checkpoint& b) { return a.blockSeconds < b.blockSeconds; });
    EXPECT_LT (slowest->blockSeconds, 3.0 * fastest->blockSeconds) << "the same blocks got slower over the soak";

    // Against the middle of the checkpoints: the phaser's oscillator stands
    // elsewhere at each one, so no single checkpoint is the reference.
    for (int ch = 0; ch < 2; ++ch)
    {
        std::vector<double> dcs, levels;

        for (const auto& c : checkpoints)
        {
            dcs.push_back (c.dc[ch]);
            levels.push_back (c.rms[ch]);
        }

        const double dc = quantile (dcs, 0.5), rms = quantile (levels, 0.5);

        for (size_t k = 0; k < checkpoints.size(); ++k)
        {
            EXPECT_NEAR (checkpoints[k].dc[ch], dc, 2.0e-3) << "DC at minute " << k << ", channel " << ch;
            EXPECT_NEAR (checkpoints[k].rms[ch], rms, 0.1 * rms) << "RMS at minute " << k << ", channel " << ch;
        }
    }
}
