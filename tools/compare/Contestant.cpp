/*
 * Maps each Kind to its table label; any value outside the three cases gives an empty string.
 */
#include "tools/compare/Contestant.h"

namespace compare
{
const char* kindName (Kind kind) noexcept
{
    switch (kind)
    {
        case Kind::phaser: return "phaser";
        case Kind::drive: return "drive";
        case Kind::highGain: return "high-gain";
    }
    return "";
}
} // namespace compare
