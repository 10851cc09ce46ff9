/*
 * Saves and restores the plug-in's state for each built product, then checks both the values that
 * come back and the byte layout of the saved stream. setAndDeliver writes values as host
 * automation and then processes one silent block, preparing the plug-in first when needed, so the
 * processor has taken them before getState is called. The tests then restore into the same
 * instance or into a freshly loaded one.
 */
#include <map>

#include "ProductTest.h"

using zpedals::host::HostedPlugin;
using SavedStateTest = ProductTest;

namespace
{
// Every parameter away from its default and from the others: switches on,
// the rest spread over 0.1..0.9.
std::map<juce::String, float> distinctValues (const HostedPlugin& plugin)
{
    std::map<juce::String, float> values;
    const auto params = plugin.parameters();

    for (const auto& p : params)
        values[p.name] = p.isBoolean ? 1.0f : 0.1f + 0.8f * (float) p.index / (float) params.size();

    return values;
}

// Host automation reaches the processor with the next block.
void setAndDeliver (HostedPlugin& plugin, const std::map<juce::String, float>& values)
{
    for (const auto& [name, value] : values)
        ASSERT_TRUE (plugin.setParameter (name, value)) << name;

    // The plug-in is prepared only once, at 48 kHz with 64-sample blocks, so a later call keeps
    // whatever setup came before.
    if (! plugin.isPrepared())
        plugin.prepare (48000.0, 64);

    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    plugin.process (block);
}

void expectValues (const HostedPlugin& plugin, const std::map<juce::String, float>& values)
{
    for (const auto& [name, value] : values)
        EXPECT_NEAR (plugin.getParameter (name), value, 1.0e-6) << name;
}
} // namespace

TEST_P (SavedStateTest, RestoresEveryValueInTheSameAndInAFreshInstance)
{
    const auto values = distinctValues (*plugin);
    setAndDeliver (*plugin, values);
    const auto saved = plugin->getState();

    std::map<juce::String, float> defaults;

    for (const auto& p : plugin->parameters())
        defaults[p.name] = p.defaultValue;

    // Resetting to defaults before setState makes the restore observable: a setState that changed
    // nothing would leave the defaults in place and fail expectValues.
    setAndDeliver (*plugin, defaults);
    plugin->setState (saved);
    expectValues (*plugin, values);

    auto fresh = loadProduct (product());
    ASSERT_NE (fresh, nullptr);
    fresh->setState (saved);
    expectValues (*fresh, values);

    // What the processor itself holds: saving again gives the same bytes.
    EXPECT_EQ (HostedPlugin::componentStateFrom (fresh->getState()), HostedPlugin::componentStateFrom (saved));
}

TEST_P (SavedStateTest, WrapperStreamStartsWithTheProductsStateBlock)
{
    const auto bytes = HostedPlugin::componentStateFrom (plugin->getState());
    ASSERT_GT (bytes.getSize(), 9u);

    const auto* data = static_cast<const char*> (bytes.getData());
    // Layout read here: four tag bytes, a little-endian 32-bit length at offset 4, that many bytes
    // of XML from offset 8, then a zero byte at 8 + length.
    EXPECT_EQ (std::string (data, 4), "VC2!");

    const auto length = (int) juce::ByteOrder::littleEndianInt (data + 4);
    ASSERT_GT (length, 0);
    // Equivalent to length + 9 <= size, so the XML and its terminator fit in the stream and data[8
    // + length] lies inside it.
    ASSERT_LT ((size_t) length + 9, bytes.getSize() + 1);

    const auto xml = juce::String::fromUTF8 (data + 8, length);
    EXPECT_TRUE (xml.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> "
                                 "<ZPedalsState format=\"2\" version=\"1.3.1\"><Parameters>")) << xml;
    EXPECT_FALSE (xml.containsChar ('\n'));
    EXPECT_EQ (data[8 + length], 0);

    // Behind the block: the wrapper's own data (the host bypass), marked at its end.
    const std::string marker = "JUCEPrivateData";
    // The marker sits at the very end, after the XML's terminator, so the stream must be longer
    // than 9 + length + the marker's size.
    ASSERT_GT (bytes.getSize(), 9 + (size_t) length + marker.size());
    EXPECT_EQ (std::string (data + bytes.getSize() - marker.size(), marker.size()), marker);
}

TEST_P (SavedStateTest, RestoredLevelsApplyFromTheFirstSampleWithoutRamp)
{
    // With bypass on, the pedal itself is out of the signal path, leaving only the two level
    // stages whose gains the test can compute.
    setAndDeliver (*plugin, { { "Pedal Bypass", 1.0f }, { "Input Level", 0.8f }, { "Output Level", 0.3f } });
    const auto saved = plugin->getState();

    auto fresh = loadProduct (product());
    ASSERT_NE (fresh, nullptr);
    fresh->setState (saved);
    // setState comes before prepare, so the restored levels must already be in effect for the
    // first block instead of ramping from the defaults.
    fresh->prepare (48000.0, 256);

    const auto input = zpedals::host::generateSignal (zpedals::host::SignalSpec::parse ("sine:1000:0.5"), 48000.0, 256, 2);
    auto block = input;
    fresh->process (block);

    // Pedal bypassed: only the input stage (1.5 x level) and the output stage (8/3 x level) act.
    const float gain = (1.5f * 0.8f) * (2.6666667f * 0.3f);

    // Example: gain = (1.5 × 0.8) × (2.6666667 × 0.3) = 1.2 × 0.8 = 0.96, so every output sample
    // must be 0.96 times its input within 1e-6 from sample 0 on; a ramp would show in the first
    // samples.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
            ASSERT_NEAR (block.getSample (ch, i), input.getSample (ch, i) * gain, 1.0e-6) << "channel " << ch << ", sample " << i;
}

ZPEDALS_FOR_EACH_BUILT_PRODUCT (SavedStateTest);
