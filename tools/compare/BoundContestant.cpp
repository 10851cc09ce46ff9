/*
 * Wraps a recursion bound as a table row. The constructor takes ownership, labels it from the
 * bound's pedal name with the bound role, and prepares it; process hands both channels by read
 * pointer, plus the length, to the bound.
 */
#include "tools/compare/BoundContestant.h"

namespace compare
{
BoundContestant::BoundContestant (std::unique_ptr<bounds::RecursionBound> b, Kind kind, double sampleRate,
                                  int blockSize)
    : bound (std::move (b))
{
    about.kind = kind;
    about.pedal = bound->pedal();
    about.name = about.pedal + " recursion bound";
    about.source = "in-process kernel";
    about.role = Role::bound;
    bound->prepare (sampleRate, blockSize);
}

void BoundContestant::process (juce::AudioBuffer<float>& stereo)
{
    bound->process (stereo.getReadPointer (0), stereo.getReadPointer (1), stereo.getNumSamples());
}
} // namespace compare
