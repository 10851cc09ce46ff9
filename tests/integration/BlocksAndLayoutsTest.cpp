/*
 * Runs, for each built product, the render checks on host block sizes and channel layouts.
 * ProductTest provides the loaded plugin and product(). Empty blocks must leave the output
 * bit-identical to a run without them. Layouts with up to two inputs must be accepted with any
 * output count, routing each input to its own output and leaving extra outputs silent. More inputs
 * must be refused without breaking later renders.
 */
#include "AudioChecks.h"
#include "ProductTest.h"

using namespace zpedals::host;

using BlocksAndLayoutsTest = ProductTest;

// Hosts may send empty blocks (and automation with them): they must change
// nothing, so the output matches a run without them bit for bit.
TEST_P (BlocksAndLayoutsTest, EmptyBlocksChangeNothing)
{
    // A quarter second of stereo noise at 48 kHz: 48000 / 4 = 12000 samples per channel.
    const auto input = generateSignal (SignalSpec::parse ("noise:0.4"), 48000.0, 48000 / 4, 2);

    // Both renders share the input and the same parameter ramps over the first 0.25 s, so only the
    // block schedule differs.
    auto run = [&] (HostedPlugin& p, const juce::String& blocks)
    {
        RenderSettings settings;
        settings.blocks = BlockSchedule::parse (blocks);
        settings.automation.ramp ("Input Level", 0.5f, 0.9f, 0.0, 0.25);
        settings.automation.ramp ("Output Level", 0.5f, 0.2f, 0.0, 0.25);
        return render (p, input, settings);
    };

    // A second instance starts from the same fresh state. Rendering twice on one instance would
    // carry the first run's state into the second.
    auto other = loadProduct (product());
    ASSERT_NE (other, nullptr);
    const auto plain = run (*plugin, "64");
    // Zero-length blocks are placed around the 64-sample ones. The greater block count checked
    // below confirms they were actually sent.
    const auto withEmpty = run (*other, "0,64,0,0");

    ASSERT_TRUE (plain.error.isEmpty() && withEmpty.error.isEmpty());
    EXPECT_GT (withEmpty.timing.numBlocks, plain.timing.numBlocks);
    // Bit-for-bit equality is required, not a tolerance: an empty block may not advance a ramp or
    // any internal state.
    EXPECT_TRUE (identical (plain.output, withEmpty.output));
    EXPECT_EQ (countBadSamples (withEmpty.output, 0, withEmpty.output.getNumSamples()).nonFinite, 0);
}

struct Layout
{
    int inputs, outputs;
    bool accepted;
};

TEST_P (BlocksAndLayoutsTest, AnyOutputCountWorksAndMoreThanTwoInputsAreRefused)
{
    // Acceptance depends only on the input count here: up to two inputs pass with 1 to 4 outputs,
    // and three or four inputs are refused.
    const Layout layouts[] = { { 2, 2, true },  { 1, 1, true },  { 1, 2, true },  { 2, 1, true },
                               { 1, 4, true },  { 2, 3, true },  { 3, 3, false }, { 3, 2, false },
                               { 4, 1, false } };
    const auto input = generateSignal (SignalSpec::parse ("noise:0.4"), 48000.0, 4800, 2);

    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (std::to_string (layout.inputs) + " in, " + std::to_string (layout.outputs) + " out");
        ASSERT_EQ (plugin->setChannelLayout (layout.inputs, layout.outputs), layout.accepted);

        if (! layout.accepted)
        {
            // After a refusal the plugin must still report at most two inputs.
            EXPECT_LE (plugin->numInputChannels(), 2);
            continue;
        }

        RenderSettings settings;
        settings.numInputChannels = layout.inputs;
        settings.numOutputChannels = layout.outputs;
        const auto result = render (*plugin, input, settings);
        ASSERT_TRUE (result.error.isEmpty()) << result.error;
        ASSERT_EQ (result.output.getNumChannels(), layout.outputs);
        EXPECT_EQ (countBadSamples (result.output, 0, result.output.getNumSamples()).nonFinite, 0);

        // Each input channel comes out on its own output; outputs without an input stay silent.
        for (int ch = 0; ch < layout.outputs; ++ch)
        {
            const auto rms = rmsOf (result.output, ch, 0, result.output.getNumSamples());

            // Outputs beyond the input count must be exactly zero, not merely quiet.
            if (ch < layout.inputs)
                EXPECT_GT (rms, 1.0e-3) << "output " << ch;
            else
                EXPECT_EQ (peakOf (result.output, ch, 0, result.output.getNumSamples()), 0.0f) << "output " << ch;
        }
    }

    // A refusal leaves the plug-in usable.
    ASSERT_TRUE (plugin->setChannelLayout (2, 2));
    // Default settings after restoring 2 × 2 confirm the refused layouts left the instance able to
    // render.
    RenderSettings settings;
    EXPECT_TRUE (render (*plugin, input, settings).error.isEmpty());
}

// Instantiates every test above once per product in builtProducts().
ZPEDALS_FOR_EACH_BUILT_PRODUCT (BlocksAndLayoutsTest);
