#pragma once

// What the drive and high-gain floors share: two channels of the pedal's
// chain, each with its own filters designed for the rate and for the
// oversampling factor the pedal picks at that rate (high quality), working
// one after the other in one scratch buffer of oversampled samples; and the
// ends of that chain, which the high-gain pedal takes from the drive pedal.

#include "benchmarks/floors/FloorScratch.h"
#include "benchmarks/floors/PedalFloor.h"

#include "dsp/ZIIRFilter.h"
#include "pedals/drive/Oversampling.h"
#include "pedals/drive/SkarnelProcessorFilters.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace floors
{
// Where every knob rests by default.
constexpr float defaultKnob = 0.5f;

// f becomes a new library filter of that size and mode, designed with c.
template <std::size_t Size>
void design (std::unique_ptr<ZIIRFilter>& f, int size, bool cascade, const std::array<double, Size>& c)
{
    ZIIRFilter::createFilter (f, size, cascade);
    f->setCoeffIIRFilter (c.data());
}

// The ends of a channel's chain: the anti-imaging cascade into the
// oversampled stages, the anti-aliasing cascade out of them, then the
// equaliser and the output shelf.
struct DriveChannelEnds
{
    // Designs the four filters for the rate and the oversampling factor.
    void prepareEnds (double rate, int factorToUse)
    {
        factor = factorToUse;
        const double oversampledRate = factor * rate;
        design (up, 4, true, SkarnelFilters::oversamplingLowPass (oversampledRate, factor));
        design (down, 4, true, SkarnelFilters::oversamplingLowPass (oversampledRate, 1));
        design (eq, 3, false, SkarnelFilters::equaliser (rate, defaultKnob, defaultKnob, defaultKnob));
        design (output, 1, false, SkarnelFilters::outputShelf (rate));
    }

    // x[0..n) zero-stuffed and filtered into w1[0..n·factor).
    void upsampleInto (const float* x, int n, float* w1) noexcept
    {
        int phase = 0;
        upsample (*up, x, n, factor, phase, w1);
    }

    // w1[0..n·factor) filtered and decimated into x[0..n), which then goes
    // through the equaliser and the output shelf.
    void downsampleAndFinish (float* w1, int n, float* x) noexcept
    {
        int phase = 0;
        downsample (*down, w1, n * factor, factor, phase, x);
        eq->applyIIRFilter (x, n);
        output->applyIIRFilter (x, n);
    }

    int factor = 1;
    std::unique_ptr<ZIIRFilter> up, down, eq, output;
};

// Channel has prepare (rate, factor), designing its filters, and
// process (x, n, w1) noexcept, one block in place with w1 as the scratch of
// n·factor samples.
template <typename Channel>
class DriveFloor final : public PedalFloor
{
public:
    explicit DriveFloor (std::string pedalName) : name (std::move (pedalName)) {}

    std::string pedal() const override { return name; }

    void prepare (double sampleRate, int maxBlock) override
    {
        const int factor = overSamplingFactorFor (sampleRate, true);
        left.prepare (sampleRate, factor);
        right.prepare (sampleRate, factor);
        w1.allocate (maxBlock * factor);
    }

    void process (float* l, float* r, int n) noexcept override
    {
        left.process (l, n, w1.get());
        right.process (r, n, w1.get());
    }

private:
    std::string name;
    Channel left, right;
    FloorScratch w1;
};
} // namespace floors
