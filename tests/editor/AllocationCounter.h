#pragma once

#include <cstdint>

// Number of blocks from operator new that are not yet deleted, counted over
// the whole test program.
std::int64_t liveAllocations();
