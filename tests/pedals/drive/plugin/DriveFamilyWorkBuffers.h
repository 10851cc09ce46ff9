#pragma once

#include <gtest/gtest.h>

#include "core/ZPedalsProduct.h"
#include "tests/core/GrownBlockAllocations.h"

// The drive family oversamples up to twelve times: buffer 0 holds four host
// blocks, buffers 1 to 3 four oversampled ones.
inline void expectDriveFamilyWorkBuffers()
{
    const auto& product = thisProduct();
    EXPECT_EQ (product.numWorkBuffers, 4);
    const int factors[] = { 4, 48, 48, 48 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (product.workBufferFactors[i], factors[i]) << "buffer " << i;

    // Growing to 256 samples: four work buffers, then the 4 x n level ramp.
    const std::size_t floatBytes = sizeof (float);
    const std::vector<std::size_t> expected { 4 * 256 * floatBytes, 48 * 256 * floatBytes, 48 * 256 * floatBytes,
                                              48 * 256 * floatBytes, 4 * 256 * floatBytes };
    auto allocated = allocationsOfAGrownBlock (64, 256);
    ASSERT_GE (allocated.size(), expected.size());
    allocated.resize (expected.size());
    EXPECT_EQ (allocated, expected);
}
