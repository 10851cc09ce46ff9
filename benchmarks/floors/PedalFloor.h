#pragma once

// The floor of each pedal: the work no implementation of it can skip, timed
// beside the pedal itself. For every pedal that is its recursive filters, in
// chain order and at their rates, and its per-sample device model (the drive
// pedals' exponential gain stages, the phaser's six transistor stages), each
// computed by the same library routines in the same arithmetic order as the
// pedal: same designs, same histories, same results. What the floor leaves out
// is everything that is not that: the host wrapper, the level ramps and
// meters, the dry copy, the cross-fade and bookkeeping, and the copies between
// buffers. A knob that rests at its default is part of the floor only through
// the designs it sets.
//
// One floor runs both channels, as the plug-in runs two pedals.

#include <memory>
#include <string>

namespace floors
{
class PedalFloor
{
public:
    virtual ~PedalFloor() = default;

    // "Skarnel", "Vorthal", "Orbelle".
    virtual std::string pedal() const = 0;
    // Designs every filter for the rate with the plug-in's default knobs and
    // allocates the scratch for blocks of up to maxBlock samples.
    virtual void prepare (double sampleRate, int maxBlock) = 0;
    // One block of each channel, in place; n <= maxBlock.
    virtual void process (float* left, float* right, int n) noexcept = 0;
};

std::unique_ptr<PedalFloor> makeSkarnelFloor();
std::unique_ptr<PedalFloor> makeVorthalFloor();
std::unique_ptr<PedalFloor> makeOrbelleFloor();

// The floor of a pedal by name, or null when this build lacks that pedal.
std::unique_ptr<PedalFloor> makeFloor (const std::string& pedal);
} // namespace floors
