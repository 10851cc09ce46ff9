#pragma once

// Debian's LV2 pedals of the kinds we make, with the package each comes in.

#include "tools/compare/Contestant.h"

#include <vector>

namespace compare
{
struct Peer
{
    const char* uri;
    const char* name;
    const char* package;
    Kind kind;
    const char* comparedWith; // our pedal of that kind
};

const std::vector<Peer>& peerCatalogue();
} // namespace compare
