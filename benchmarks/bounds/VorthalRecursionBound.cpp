/*
 * Builds Vorthal's bound: its coupling filter as a fourth-order two-lane direct form at the
 * oversampled rate.
 */
#include "benchmarks/bounds/DriveRecursionBound.h"

#include "pedals/highgain/VorthalProcessorFilters.h"

namespace bounds
{
std::unique_ptr<RecursionBound> makeVorthalRecursionBound()
{
    return std::make_unique<DriveRecursionBound<4, decltype (&VorthalFilters::couplingFilter)>> (
        "Vorthal", &VorthalFilters::couplingFilter);
}
} // namespace bounds
