// A host prepares a pedal at a rate no pedal can use (before it knows its
// rate, or broken), then hands it blocks at a usable rate without preparing
// again. Every pedal of the three products, one table of cases.

#include "common/RobustnessCases.h"
#include "dsp/PedalKinds.h"
#include "tests/StickyWorst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// What a prepare at rate runs through the chain before the first real
// sample: half a second of silence in blocks of the prepared size, at least
// one block.
long warmUpSamples (double rate, int blockSize)
{
    const long blocks = (long) (0.5 * rate / blockSize);
    return (blocks < 2 ? 1 : blocks) * blockSize;
}

struct Controls
{
    const char* name;
    float sliders[5]; // Orbelle reads the first four: speed, bias, depth, ramp
    bool button;
};

const Controls middle { "middle", { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f }, false };
const Controls voiced { "voiced", { 0.9f, 0.2f, 0.7f, 0.35f, 0.8f }, true };
const Controls other { "other", { 0.1f, 0.8f, 0.1f, 0.9f, 0.2f }, false };
const Controls fast { "fast, no glide", { 1.0f, 0.6f, 0.2f, 0.0f, 0.6f }, true };

struct RecoveryCase
{
    std::string name;
    double unusableRate;
    double rate;             // of the blocks from the first on
    double laterRate;        // from block switchBlock on
    int switchBlock;
    Controls atPrepare;      // what the unusable prepare was given
    Controls atBlocks;       // what every block gets
    int hostBlock = 512;     // samples per block; the prepare was told 512
    // 0: the same bits. The filter library's biquad kernels round a block's
    // last few samples apart from the rest, so where the reference's blocks
    // start elsewhere, or the warm-up started again at a new rate (its
    // biquads keep their past samples across a redesign, as in any
    // prepare), the two agree only to rounding.
    float tolerance = 0.0f;
};

constexpr int preparedBlock = 512;

std::vector<RecoveryCase> recoveryCases()
{
    std::vector<RecoveryCase> cases {
        { "0 Hz, then 48 kHz", 0.0, 48000.0, 48000.0, 0, middle, middle },
        { "0 Hz, then 96 kHz", 0.0, 96000.0, 96000.0, 0, middle, middle },
        { "NaN, then 48 kHz", nan, 48000.0, 48000.0, 0, voiced, voiced },
        { "NaN, then 96 kHz", nan, 96000.0, 96000.0, 0, fast, fast },
        { "negative, then 48 kHz", -48000.0, 48000.0, 48000.0, 0, middle, voiced },
        { "negative, then 96 kHz", -96000.0, 96000.0, 96000.0, 0, voiced, middle },
        { "infinite, then 48 kHz", inf, 48000.0, 48000.0, 0, other, voiced },
        // Once the pedal plays, a rate change is an ordinary one: only the
        // oversampled filters follow it, as in a pedal prepared at the first.
        { "0 Hz, then 48 kHz, then 96 kHz once it plays", 0.0, 48000.0, 96000.0, 56, other, voiced },
        { "NaN, then 96 kHz, then 48 kHz once it plays", nan, 96000.0, 48000.0, 103, middle, fast },
        // A new rate before the warm-up is done starts it again at that rate.
        { "0 Hz, then 48 kHz, then 96 kHz during the warm-up", 0.0, 48000.0, 96000.0, 10, other, voiced, 512, 1.0e-6f },
        // The warm-up ends inside a host block.
        { "NaN, then 44.1 kHz in blocks of 480", nan, 44100.0, 44100.0, 0, voiced, other, 480, 1.0e-6f },
        { "0 Hz, then 192 kHz in blocks of 100", 0.0, 192000.0, 192000.0, 0, fast, middle, 100, 1.0e-6f },
    };
    for (const auto& bad : cases::unusableSampleRates)
        cases.push_back ({ std::string (bad.name) + ", then 48 kHz", bad.rate, 48000.0, 48000.0, 0, voiced, voiced });
    return cases;
}

void setControls (PedalRig& rig, const Controls& c)
{
    std::copy (c.sliders, c.sliders + 5, rig.sliders);
    rig.button = c.button;
}

// A 220 Hz sine of amplitude 0.3 with a little deterministic noise, or
// silence.
float input (bool silent, long t)
{
    if (silent)
        return 0.0f;
    const unsigned hash = (unsigned) t * 2654435761u;
    const double noise = ((double) (hash >> 8) / 16777216.0 - 0.5) * 0.02;
    return (float) (0.3 * std::sin (2.0 * 3.14159265358979323846 * 220.0 * (double) t / 48000.0) + noise);
}

class RateRecovery : public testing::TestWithParam<PedalKind>
{
};
} // namespace

// From its first usable block on the recovering pedal runs the warm-up its
// prepare could not: as many blocks' worth of samples as a prepare at that
// rate would have run, during which it gives exact silence (no thump,
// whatever comes in). From the sample after, it gives exactly what a pedal
// prepared at that moment (at that rate, with the knobs of the block where
// the warm-up began) gives for the same input. The test hands it signal
// from the first block on and no warm-up of its own.
TEST_P (RateRecovery, APedalPreparedAtAnUnusableRatePlaysAsIfPreparedOnceItsWarmUpIsDone)
{
    for (const RecoveryCase& c : recoveryCases())
        for (const bool silent : { false, true })
        {
            SCOPED_TRACE (c.name + (silent ? ", silence in" : ", signal in"));
            const int n = c.hostBlock;
            const long switchAt = (long) c.switchBlock * n;

            // Where the pedal starts to play, and at which rate, by the rule
            // above.
            long playFrom = warmUpSamples (c.rate, preparedBlock);
            double playRate = c.rate;
            if (c.switchBlock > 0 && switchAt < playFrom)
            {
                playFrom = switchAt + warmUpSamples (c.laterRate, preparedBlock);
                playRate = c.laterRate;
            }
            const long total = (playFrom / n + 30) * n;

            PedalRig recovered (GetParam());
            setControls (recovered, c.atPrepare);
            recovered.prepare (c.unusableRate, preparedBlock);
            setControls (recovered, c.atBlocks);
            recovered.setRate (c.rate);

            PedalRig reference (GetParam());
            setControls (reference, c.atBlocks);

            std::vector<float> got ((std::size_t) total), expected ((std::size_t) total, 0.0f);
            std::map<long, double> shownAfter; // by the block's end: what the editor is shown
            for (long start = 0; start < total; start += n)
            {
                if (c.switchBlock > 0 && start == switchAt)
                    recovered.setRate (c.laterRate);
                for (long t = start; t < start + n; ++t)
                    got[(std::size_t) t] = input (silent, t);
                recovered.process (got.data() + start, n);
                shownAfter[start + n] = recovered.coreData();
            }

            // The reference is prepared where the recovered pedal starts to
            // play and gets the same samples from there, in blocks of its own.
            reference.prepare (playRate, preparedBlock);
            double worstShown = 0.0;
            for (long start = playFrom; start < total;)
            {
                if (c.switchBlock > 0 && start == switchAt && switchAt > playFrom)
                    reference.setRate (c.laterRate);
                long end = std::min (total, (start / n + 1) * n);
                if (c.switchBlock > 0 && start < switchAt && end > switchAt)
                    end = switchAt;
                for (long t = start; t < end; ++t)
                    expected[(std::size_t) t] = input (silent, t);
                reference.process (expected.data() + start, (int) (end - start));
                // Where both blocks cover the same samples, the same speed.
                const auto shown = shownAfter.find (end);
                if (shown != shownAfter.end() && start == end - n)
                    raiseWorst (worstShown, std::abs (shown->second - reference.coreData()));
                start = end;
            }

            // A rate change without a prepare once the pedal plays is heard
            // as it is after any prepare; silence is judged before it.
            const long silenceJudgedUntil = c.switchBlock > 0 && switchAt >= playFrom ? switchAt : total;
            float warmUpPeak = 0.0f, worst = 0.0f, peak = 0.0f, referencePeak = 0.0f, silencePeak = 0.0f;
            for (long t = 0; t < total; ++t)
            {
                const auto i = (std::size_t) t;
                const float magnitude = std::abs (got[i]);
                if (t < playFrom)
                    raiseWorst (warmUpPeak, magnitude);
                if (t < silenceJudgedUntil)
                    raiseWorst (silencePeak, magnitude);
                raiseWorst (worst, std::abs (got[i] - expected[i]));
                raiseWorst (peak, magnitude);
                raiseWorst (referencePeak, std::abs (expected[i]));
            }

            EXPECT_EQ (warmUpPeak, 0.0f) << "silent while it warms up";
            EXPECT_LE (worst, c.tolerance) << "then as a freshly prepared pedal";
            EXPECT_LE (worstShown, 1.0e-9);
            EXPECT_LE (peak, referencePeak + c.tolerance);
            if (silent)
                EXPECT_LT (silencePeak, 1.0e-4f);
            else
                EXPECT_GT (referencePeak, 0.05f); // the reference plays: equal outputs mean something
        }
}

// A prepare at a rate no pedal can use runs one silent block, not half a
// second of that rate's samples (INT_MAX blocks at an infinite rate). The
// limits of the usable range are usable: their prepare runs the half second.
TEST_P (RateRecovery, APrepareAtAnUnusableRateRunsOneWarmUpBlock)
{
    for (const auto& bad : cases::unusableSampleRates)
    {
        PedalRig rig (GetParam());
        rig.prepare (bad.rate, preparedBlock);
        EXPECT_EQ (rig.pedalBlocks(), 1) << bad.name;
    }

    const struct
    {
        double rate;
        int blocks;
    } limits[] = { { 8000.0, 7 }, { 768000.0, 750 } };
    for (const auto& limit : limits)
    {
        PedalRig rig (GetParam());
        rig.prepare (limit.rate, preparedBlock);
        EXPECT_EQ (rig.pedalBlocks(), limit.blocks) << limit.rate;

        // and it plays there
        float peak = 0.0f;
        for (long start = 0; start < 40 * preparedBlock; start += preparedBlock)
        {
            std::vector<float> block ((std::size_t) preparedBlock);
            for (int i = 0; i < preparedBlock; ++i)
                block[(std::size_t) i] = input (false, start + i);
            rig.process (block.data(), preparedBlock);
            for (const float y : block)
                raiseWorst (peak, std::abs (y));
        }
        EXPECT_GT (peak, 0.05f) << limit.rate;
        EXPECT_LT (peak, 4.0f) << limit.rate;
    }
}

// A block at an unusable rate comes out silent and leaves the pedal as it
// was: the blocks after it sound as if it had never come.
TEST_P (RateRecovery, BlocksAtAnUnusableRateAreSilentAndChangeNothing)
{
    for (const auto& bad : cases::unusableSampleRates)
    {
        SCOPED_TRACE (bad.name);
        PedalRig interrupted (GetParam()), reference (GetParam());
        setControls (interrupted, voiced);
        setControls (reference, voiced);
        interrupted.prepare (48000.0, preparedBlock);
        reference.prepare (48000.0, preparedBlock);

        float interruptionPeak = 0.0f, worst = 0.0f, referencePeak = 0.0f;
        long t = 0;
        for (int b = 0; b < 30; ++b)
        {
            std::vector<float> block ((std::size_t) preparedBlock);
            if (b >= 5 && b < 8)
            {
                for (auto& x : block)
                    x = input (false, t++);
                interrupted.setRate (bad.rate);
                interrupted.process (block.data(), preparedBlock);
                interrupted.setRate (48000.0);
                for (const float y : block)
                    raiseWorst (interruptionPeak, std::abs (y));
                continue;
            }
            for (auto& x : block)
                x = input (false, t++);
            auto expected = block;
            interrupted.process (block.data(), preparedBlock);
            reference.process (expected.data(), preparedBlock);
            for (std::size_t i = 0; i < block.size(); ++i)
            {
                raiseWorst (worst, std::abs (block[i] - expected[i]));
                raiseWorst (referencePeak, std::abs (expected[i]));
            }
        }
        EXPECT_EQ (interruptionPeak, 0.0f);
        EXPECT_EQ (worst, 0.0f);
        EXPECT_GT (referencePeak, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P (Pedals, RateRecovery, testing::ValuesIn (pedalKinds()),
                          [] (const auto& info) { return info.param.name; });
