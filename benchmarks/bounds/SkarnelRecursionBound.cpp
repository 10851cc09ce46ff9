/*
 * Builds Skarnel's bound: its coupling filter as a fifth-order two-lane direct form at the
 * oversampled rate.
 */
#include "benchmarks/bounds/DriveRecursionBound.h"

#include "pedals/drive/SkarnelProcessorFilters.h"

namespace bounds
{
std::unique_ptr<RecursionBound> makeSkarnelRecursionBound()
{
    return std::make_unique<DriveRecursionBound<5, decltype (&SkarnelFilters::couplingFilter)>> (
        "Skarnel", &SkarnelFilters::couplingFilter);
}
} // namespace bounds
