/*
 * Runs the shared drive-family work-buffer check for this product.
 */
#include "pedals/drive/plugin/DriveFamilyWorkBuffers.h"

TEST (VorthalProduct, WorkBuffersHoldFourOversampledBlocks)
{
    expectDriveFamilyWorkBuffers();
}
