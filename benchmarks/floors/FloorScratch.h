#pragma once

// 64-byte aligned scratch buffers of a floor, like the processor's work buffers.

#include <cstdlib>
#include <cstring>

namespace floors
{
class FloorScratch
{
public:
    FloorScratch() = default;
    ~FloorScratch() { std::free (data); }
    FloorScratch (const FloorScratch&) = delete;
    FloorScratch& operator= (const FloorScratch&) = delete;

    void allocate (int count)
    {
        std::free (data);
        const std::size_t bytes = ((sizeof (float) * (std::size_t) count + 63) / 64) * 64;
        data = static_cast<float*> (std::aligned_alloc (64, bytes));
        if (data != nullptr)
            std::memset (data, 0, bytes);
    }

    float* get() const noexcept { return data; }

private:
    float* data = nullptr;
};
} // namespace floors
