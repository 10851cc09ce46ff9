/*
 * Replaces global operator new and delete with malloc and free wrappers that keep an atomic count
 * of live blocks, which liveAllocations reads: each successful new adds one and each non-null
 * delete subtracts one.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
    std::atomic<std::int64_t> live { 0 };
}

std::int64_t liveAllocations()
{
    return live.load();
}

void* operator new (std::size_t size)
{
    // A zero-byte request takes one byte, so malloc does not return null for it and every
    // successful new is counted.
    if (void* p = std::malloc (size == 0 ? 1 : size))
    {
        ++live;
        return p;
    }
    throw std::bad_alloc();
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    void* p = std::malloc (size == 0 ? 1 : size);
    if (p != nullptr)
        ++live;
    return p;
}

void operator delete (void* p) noexcept
{
    if (p != nullptr)
    {
        --live;
        std::free (p);
    }
}

// The sized and nothrow deletes forward to the plain one, so each release is counted once,
// whichever form the compiler picks.
void operator delete (void* p, std::size_t) noexcept
{
    operator delete (p);
}

void operator delete (void* p, const std::nothrow_t&) noexcept
{
    operator delete (p);
}
