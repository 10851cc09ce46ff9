#include "core/AlignedFloats.h"

#include <climits>
#include <cstdlib>

namespace AlignedFloats
{
float* allocate (std::int64_t count) noexcept
{
    if (count < 1 || count > INT_MAX)
        return nullptr;

    // aligned_alloc wants a size that is a multiple of the alignment.
    const auto bytes = (static_cast<std::size_t> (count) * sizeof (float) + alignment - 1) & ~(alignment - 1);
    return static_cast<float*> (std::aligned_alloc (alignment, bytes));
}

void release (float*& buffer) noexcept
{
    std::free (buffer);
    buffer = nullptr;
}
} // namespace AlignedFloats
