#include <gtest/gtest.h>

#include "core/ZPedalsProduct.h"
#include "tests/core/GrownBlockAllocations.h"

// The phaser runs at the host rate: five buffers of four host blocks each.
TEST (OrbelleProduct, WorkBuffersHoldFourHostBlocksEach)
{
    const auto& product = thisProduct();
    EXPECT_EQ (product.numWorkBuffers, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (product.workBufferFactors[i], 4) << "buffer " << i;

    // Growing to 256 samples: five work buffers, the 4 x n level ramp, then
    // the oscillator's room for 8 x n increments (doubles).
    const std::size_t block = 4 * 256 * sizeof (float);
    const std::vector<std::size_t> expected { block, block, block, block, block, block, 8 * 256 * sizeof (double) };
    EXPECT_EQ (allocationsOfAGrownBlock (64, 256), expected);
}
