/*
 * Returns the floor of a pedal by its name, looking only among pedals whose macro is defined in
 * this build.
 */
#include "benchmarks/floors/PedalFloor.h"

namespace floors
{
std::unique_ptr<PedalFloor> makeFloor (const std::string& pedal)
{
#ifdef ZPEDALS_FLOOR_Skarnel
    if (pedal == "Skarnel")
        return makeSkarnelFloor();
#endif
#ifdef ZPEDALS_FLOOR_Vorthal
    if (pedal == "Vorthal")
        return makeVorthalFloor();
#endif
#ifdef ZPEDALS_FLOOR_Orbelle
    if (pedal == "Orbelle")
        return makeOrbelleFloor();
#endif
    (void) pedal;
    // Reached for any other name. Callers must check for null.
    return nullptr;
}
} // namespace floors
