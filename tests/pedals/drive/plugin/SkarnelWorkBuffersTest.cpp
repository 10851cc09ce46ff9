/*
 * Checks Skarnel's work buffers against the drive family's shared expectation.
 */
#include "DriveFamilyWorkBuffers.h"

TEST (SkarnelProduct, WorkBuffersHoldFourOversampledBlocks)
{
    expectDriveFamilyWorkBuffers();
}
