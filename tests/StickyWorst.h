#pragma once

#include <cmath>

// Raises worst to value. A NaN, once in, stays in worst, so the bound worst
// is held to fails: std::max would skip the NaN, and a plain comparison
// (if (! (value <= worst)) worst = value) lets the next number replace it.
template <typename T>
void raiseWorst (T& worst, T value) noexcept
{
    if (value > worst || std::isnan (value))
        worst = value;
}
