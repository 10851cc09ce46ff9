#pragma once

#include <cstddef>
#include <cstdint>

// Scratch float arrays on 64-byte boundaries (one cache line, the widest
// vector loads). Counts that do not fit an int are treated as failures
// rather than wrapped, so an absurd block size yields null, never a short
// buffer.
namespace AlignedFloats
{
constexpr std::size_t alignment = 64;

// count floats, uninitialised; null when count < 1, too large, or on failure.
float* allocate (std::int64_t count) noexcept;
// Frees and nulls; null is fine.
void release (float*& buffer) noexcept;
} // namespace AlignedFloats
