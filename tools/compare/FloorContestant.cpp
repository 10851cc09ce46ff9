/*
 * Wraps a pedal floor as a table row. The constructor takes ownership, labels it from the floor's
 * pedal name, and prepares it; process passes both channels' write pointers and the block length
 * to the floor.
 */
#include "tools/compare/FloorContestant.h"

namespace compare
{
FloorContestant::FloorContestant (std::unique_ptr<floors::PedalFloor> f, Kind kind, double sampleRate, int blockSize)
    : floor (std::move (f))
{
    about.kind = kind;
    about.pedal = floor->pedal();
    about.name = about.pedal + " floor";
    about.source = "in-process";
    about.isFloor = true;
    about.isOurs = true;
    floor->prepare (sampleRate, blockSize);
}

void FloorContestant::process (juce::AudioBuffer<float>& stereo)
{
    floor->process (stereo.getWritePointer (0), stereo.getWritePointer (1), stereo.getNumSamples());
}
} // namespace compare
