#pragma once

// Two doubles in one vector register (SSE2 on x86-64): lane 0 the left
// channel, lane 1 the right. Lane-wise arithmetic rounds exactly as the same
// scalar operation does, so a kernel in two lanes gives each channel the bits
// the one-channel code gives it.

#include <cstdint>

namespace bounds
{
typedef double Lanes __attribute__ ((vector_size (16)));
typedef std::int64_t LaneMask __attribute__ ((vector_size (16)));

inline Lanes both (double value) noexcept
{
    return Lanes { value, value };
}

inline Lanes magnitude (Lanes v) noexcept
{
    return (Lanes) ((LaneMask) v & ~(LaneMask) both (-0.0));
}

inline bool any (LaneMask mask) noexcept
{
    return (mask[0] | mask[1]) != 0;
}

// replacement where mask is set, v elsewhere
inline Lanes select (LaneMask mask, Lanes replacement, Lanes v) noexcept
{
    return (Lanes) (((LaneMask) replacement & mask) | ((LaneMask) v & ~mask));
}
} // namespace bounds
