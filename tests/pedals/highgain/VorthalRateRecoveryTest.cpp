/*
 * Applies the shared drive-family rate-recovery check, with the Vorthal processor as its template
 * argument.
 */
#include <gtest/gtest.h>

#include "pedals/drive/RateRecoveryCheck.h"
#include "pedals/highgain/VorthalProcessor.h"

TEST (VorthalProcessor, RecoversFromAPrepareAtAnUnusableRateOnItsFirstUsableBlock)
{
    drivetest::checkRateRecovery<VorthalProcessor>();
}
