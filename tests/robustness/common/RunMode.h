#pragma once

// The suite's two sizes. The default fits a CI run (a few minutes for the
// whole suite); ZPEDALS_ROBUSTNESS_LONG=1 in the environment runs the heavy
// mode: longer soaks, ten times the state blobs, longer thread races.
namespace runMode
{
bool isLong();

// Picks the figure for the current mode.
template <typename T>
T pick (T normal, T heavy)
{
    return isLong() ? heavy : normal;
}
} // namespace runMode
