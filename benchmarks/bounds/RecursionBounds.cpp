/*
 * Maps a pedal's name to its recursion bound, with each pedal's branch compiled in only when its
 * ZPEDALS_BOUND_ macro is defined.
 */
#include "benchmarks/bounds/RecursionBound.h"

namespace bounds
{
std::unique_ptr<RecursionBound> makeSkarnelRecursionBound();
std::unique_ptr<RecursionBound> makeVorthalRecursionBound();
std::unique_ptr<RecursionBound> makeOrbelleRecursionBound();

std::unique_ptr<RecursionBound> makeRecursionBound (const std::string& pedal)
{
#ifdef ZPEDALS_BOUND_Skarnel
    if (pedal == "Skarnel")
        return makeSkarnelRecursionBound();
#endif
#ifdef ZPEDALS_BOUND_Vorthal
    if (pedal == "Vorthal")
        return makeVorthalRecursionBound();
#endif
#ifdef ZPEDALS_BOUND_Orbelle
    if (pedal == "Orbelle")
        return makeOrbelleRecursionBound();
#endif
    (void) pedal;
    // Reached for an unknown name, or for a known one whose macro this build leaves undefined.
    return nullptr;
}
} // namespace bounds
