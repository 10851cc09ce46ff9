/*
 * Drives one bundle across every listed sample rate and accepted channel layout under three
 * settings, with noise in blocks of every listed size. Each run must stay clean and within the
 * product's output bound. At the default setting, per-channel energy checks that outputs fed by an
 * input are heard and the others stay exactly silent. A second test requires refused layouts to be
 * rejected and stereo to keep playing afterwards.
 */
#include "common/RobustnessCases.h"
#include "hosted/HostedTest.h"

using ProcessingMatrix = HostedTest;

// Every rate, every block size (changing from block to block, empty blocks
// included) and every layout a host may use, at the default setting, with
// everything turned up, and at a random setting. Full-scale noise in; out
// come only finite, normal numbers within the product's bound, and at the
// default setting every input channel is heard.
TEST_P (ProcessingMatrix, EveryRateBlockSizeAndLayout)
{
    juce::Random random (1234);
    // Captured before any setAll, so setting 0 is the plug-in's freshly loaded values.
    const auto defaults = hosted::values (*plugin);
    SampleScan all;

    for (const double rate : cases::sampleRates)
        for (const auto layout : cases::acceptedLayouts)
        {
            ASSERT_TRUE (plugin->setChannelLayout (layout.inputs, layout.outputs));

            // Setting 1 turns every knob to 1 with non-bypass switches on; setting 2 is drawn anew
            // for each layout.
            const std::vector<float> settings[] = { defaults, hosted::hotValues (*plugin, 1.0f),
                                                    hosted::randomValues (*plugin, random) };

            for (size_t s = 0; s < std::size (settings); ++s)
            {
                SCOPED_TRACE (testing::Message() << rate << " Hz, " << layout.inputs << " in, " << layout.outputs
                                                 << " out, setting " << s);
                hosted::setAll (*plugin, settings[s]);
                // Prepared after the values are set, at cases::largestBlock; processNoise then
                // resizes the buffer to each block size.
                plugin->prepare (rate, cases::largestBlock);

                juce::AudioBuffer<float> block (hosted::bufferChannels (*plugin), cases::largestBlock);
                SampleScan scan;
                // One running energy total per output channel, summed over both rounds of block
                // sizes.
                std::vector<double> energy ((size_t) layout.outputs, 0.0);

                for (int round = 0; round < 2; ++round)
                    for (const int n : cases::blockSizes)
                    {
                        scan.add (hosted::processNoise (*plugin, block, n, random));

                        for (int ch = 0; ch < layout.outputs; ++ch)
                            for (int i = 0; i < n; ++i)
                                energy[(size_t) ch] += (double) block.getSample (ch, i) * block.getSample (ch, i);
                    }

                EXPECT_TRUE (scan.clean()) << scan;
                EXPECT_LE (scan.peak, product().outputBound);
                // Accumulates every run so the worst peak can be reported at the end.
                all.add (scan);

                if (s == 0)
                    for (int ch = 0; ch < layout.outputs; ++ch)
                    {
                        // With 1 input and 2 outputs, output 0 must exceed 1.0 and output 1 must
                        // be exactly 0.0.
                        if (ch < layout.inputs)
                        {
                            EXPECT_GT (energy[(size_t) ch], 1.0) << "output " << ch << " is silent";
                        }
                        else
                        {
                            EXPECT_EQ (energy[(size_t) ch], 0.0) << "output " << ch << " has no input";
                        }
                    }
            }
        }

    std::cout << "  " << product().name << ": worst output peak " << all.peak << " (bound " << product().outputBound << ")\n";
}

TEST_P (ProcessingMatrix, MoreThanTwoInputsAreRefusedAndStereoStillWorks)
{
    // Every refused layout must return false.
    for (const auto layout : cases::refusedLayouts)
        EXPECT_FALSE (plugin->setChannelLayout (layout.inputs, layout.outputs))
            << layout.inputs << " in, " << layout.outputs << " out";

    // A refusal must leave the layout at no more than two channels.
    EXPECT_LE (plugin->numInputChannels(), 2);
    EXPECT_LE (plugin->numOutputChannels(), 2);
    ASSERT_TRUE (plugin->setChannelLayout (2, 2));
    plugin->prepare (48000.0, 512);

    juce::Random random (5);
    juce::AudioBuffer<float> block;
    SampleScan scan;

    for (int b = 0; b < 50; ++b)
        scan.add (hosted::processNoise (*plugin, block, 512, random));

    EXPECT_TRUE (scan.clean()) << scan;
    // A peak above 0.01 shows stereo audio still passes after the refusals.
    EXPECT_GT (scan.peak, 0.01f);
}

// Instantiates both tests once for each bundle built in this tree.
ZPEDALS_FOR_EACH_BUNDLE (ProcessingMatrix);
