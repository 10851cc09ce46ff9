#include "tests/core/ProcessorFixture.h"
#include "tests/core/RealtimeProbe.h"

using TestProduct::Variant;

// After prepareToPlay, blocks up to the prepared size must neither allocate
// nor lock: not in the processor, not in the parameter mirrors, not in the
// core processor's path. Host automation may call parameterChanged on the
// audio thread, so it is exercised inside the probe too.
TEST (RealtimeSafety, PreparedBlocksAllocateNothingAndTakeNoLock)
{
    for (auto variant : { Variant::pedalWithButton, Variant::withCoreProcessor })
    {
        ProcessorFixture f (variant);
        f.proc().setRateAndBufferSizeDetails (48000.0, 256);
        f.proc().prepareToPlay (48000.0, 256);

        auto full = ProcessorFixture::constantBlock (2, 256, 0.25f);
        auto shorter = ProcessorFixture::constantBlock (2, 100, 0.25f);
        auto single = ProcessorFixture::constantBlock (2, 1, 0.25f);
        auto empty = ProcessorFixture::constantBlock (2, 0, 0.25f);
        const juce::String sliderId ("pslider3"), buttonId ("pbutton0");

        RealtimeProbe::arm();
        f.proc().processBlock (full, f.midi);
        f.proc().parameterChanged (ParameterIds::inputLevelPropStr, 0.9f); // next block ramps
        f.proc().parameterChanged (sliderId, 0.3f);
        f.proc().parameterChanged (buttonId, 1.0f);
        f.proc().processBlock (shorter, f.midi);
        f.proc().parameterChanged (ParameterIds::bypassPropStr, 1.0f);
        f.proc().processBlock (single, f.midi);
        f.proc().processBlock (empty, f.midi);
        f.proc().parameterChanged (ParameterIds::bypassPropStr, 0.0f);
        f.proc().parameterChanged (ParameterIds::outputLevelPropStr, 0.1f);
        f.proc().processBlock (full, f.midi);
        const auto counts = RealtimeProbe::disarm();

        EXPECT_EQ (counts.allocations, 0);
        EXPECT_EQ (counts.releases, 0);
        EXPECT_EQ (counts.locks, 0);
        EXPECT_EQ (f.pedal (0).processCalls, 3);
    }
}

// The probe itself must see the one case that is allowed to allocate.
TEST (RealtimeSafety, LongerBlockIsTheOnlyAllocation)
{
    ProcessorFixture f;
    f.proc().prepareToPlay (48000.0, 64);
    auto longer = ProcessorFixture::constantBlock (2, 65, 0.25f);

    RealtimeProbe::arm();
    f.proc().processBlock (longer, f.midi);
    const auto counts = RealtimeProbe::disarm();

    EXPECT_EQ (counts.allocations, 5); // four work buffers and the ramp
    EXPECT_EQ (counts.releases, 5);
    EXPECT_EQ (counts.locks, 0);
}
