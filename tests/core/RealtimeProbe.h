#pragma once

#include <cstddef>

// Counts heap and lock calls made by the calling thread between arm() and
// disarm(). The test executable replaces the allocator entry points
// (malloc family, operator new/delete) and the pthread lock functions with
// counting forwarders, so code under test needs no changes.
namespace RealtimeProbe
{
struct Counts
{
    long allocations = 0;
    long releases = 0;
    long locks = 0;
    // Bytes asked for by the first allocations, in order.
    static constexpr int recordedSizes = 16;
    std::size_t sizes[recordedSizes] {};
};

void arm() noexcept;
Counts disarm() noexcept;
} // namespace RealtimeProbe
