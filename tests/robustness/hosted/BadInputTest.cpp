#include "common/RobustnessCases.h"
#include "hosted/HostedTest.h"

#include <cmath>

using BadInput = HostedTest;

namespace
{
constexpr int blockSize = 256;

struct Placement
{
    const char* name;
    bool wholeBlock;   // every sample of both channels, or one sample of the left
};

constexpr Placement placements[] = { { "one sample", false }, { "whole block", true } };
} // namespace

// NaN, infinities, huge numbers and subnormals in the input. Nothing may
// crash; once finite input returns, the output is finite again within one
// block and stays so; a channel that never saw the bad value never goes
// non-finite; subnormal input gives no non-finite and no subnormal output.
TEST_P (BadInput, BadSamplesAreForgottenWithinOneBlock)
{
    juce::Random random (77);
    juce::AudioBuffer<float> block;

    for (const auto& bad : cases::badSamples)
        for (const auto& placement : placements)
        {
            SCOPED_TRACE (testing::Message() << bad.name << ", " << placement.name);
            hosted::setAll (*plugin, hosted::randomValues (*plugin, random));
            plugin->setParameter ("Pedal Bypass", 0.0f);
            plugin->setParameter ("Bypass", 0.0f);
            plugin->prepare (48000.0, blockSize);

            for (int b = 0; b < 20; ++b)
                hosted::processNoise (*plugin, block, blockSize, random);

            // The bad block.
            block.setSize (hosted::bufferChannels (*plugin), blockSize, false, false, true);
            fillNoise (block, 2, blockSize, random);

            if (placement.wholeBlock)
                for (int ch = 0; ch < 2; ++ch)
                    juce::FloatVectorOperations::fill (block.getWritePointer (ch), bad.value, blockSize);
            else
                block.setSample (0, blockSize / 3, bad.value);

            plugin->process (block);
            SampleScan badBlock;
            badBlock.add (block, 2, 0, blockSize);
            SampleScan otherChannel;

            if (! placement.wholeBlock)
                otherChannel.add (block.getReadPointer (1), blockSize);

            // Finite input again.
            std::vector<SampleScan> after;

            for (int b = 0; b < 200; ++b)
            {
                const auto scan = hosted::processNoise (*plugin, block, blockSize, random);
                after.push_back (scan);

                if (! placement.wholeBlock)
                    otherChannel.add (block.getReadPointer (1), blockSize);
            }

            for (size_t b = 1; b < after.size(); ++b)
                ASSERT_TRUE (after[b].allFinite()) << "block " << b << " after the bad one: " << after[b];

            if (! after[0].allFinite())
                std::cout << "  " << product().name << ", " << bad.name << ", " << placement.name
                          << ": the first block after it still carries " << after[0].nonFinite << " non-finite samples\n";

            EXPECT_TRUE (otherChannel.allFinite()) << "the right channel never saw the bad value: " << otherChannel;

            SampleScan rest;

            for (size_t b = 1; b < after.size(); ++b)
                rest.add (after[b]);

            EXPECT_EQ (rest.subnormal, 0);

            SampleScan settled;

            for (size_t b = after.size() - 50; b < after.size(); ++b)
                settled.add (after[b]);

            // Finite is what is asked after a huge input; a pedal whose stages
            // take seconds to come back from it is worth a note.
            if (settled.peak > product().outputBound)
                std::cout << "  note: " << product().name << ", " << bad.name << ", " << placement.name
                          << ": output peak " << settled.peak << " a second after it\n";

            if (std::abs (bad.value) < 1.0f)
            {
                EXPECT_TRUE (badBlock.clean()) << "subnormal input: " << badBlock;
                EXPECT_TRUE (after[0].clean()) << after[0];
                EXPECT_LE (rest.peak, product().outputBound);
            }
        }
}

ZPEDALS_FOR_EACH_BUNDLE (BadInput);
