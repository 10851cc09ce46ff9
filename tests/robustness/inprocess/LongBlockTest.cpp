#include "common/RobustnessCases.h"
#include "common/SampleScan.h"
#include "inprocess/ProcessorHarness.h"

#include <gtest/gtest.h>

// A host may hand over a block longer than it announced: the processor
// reallocates its buffers (on the audio thread, by design) and processes
// the whole block. The wrapper in between cannot take such blocks (JUCE's
// VST3 wrapper sizes its scratch buffers at the prepare), so this is checked
// on the processor itself, at every rate and for every layout.
TEST (LongBlocks, LongerThanPreparedAreProcessedInFullAtEveryRateAndLayout)
{
    const int sizes[] = { 64, 65, 3, 1000, 8192, 8193, 1, 20000, 64 };
    juce::Random random (31);

    for (const double rate : cases::sampleRates)
        for (const auto layout : cases::acceptedLayouts)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, " << layout.inputs << " in, " << layout.outputs << " out");
            ProcessorHarness h;
            ASSERT_TRUE (h.setLayout (layout.inputs, layout.outputs));
            h.prepare (rate, 64);

            SampleScan scan;
            juce::AudioBuffer<float> block;

            for (const int n : sizes)
            {
                block.setSize (h.numChannels(), n);
                block.clear();
                fillNoise (block, layout.inputs, n, random);
                h.process (block);
                scan.add (block, layout.outputs, 0, n);

                // The bus's own channels carry sound; none is dropped.
                if (n >= 1000)
                {
                    for (int ch = 0; ch < layout.inputs; ++ch)
                        EXPECT_GT (block.getRMSLevel (ch, n / 2, n / 2), 1.0e-3f) << "channel " << ch << ", block of " << n;
                }
            }

            EXPECT_TRUE (scan.clean()) << scan;
            EXPECT_LE (scan.peak, h.product().outputBound);
        }
}
