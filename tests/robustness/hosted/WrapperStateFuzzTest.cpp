#include "common/RunMode.h"
#include "common/StateBlobFuzzer.h"
#include "hosted/HostedTest.h"

#include <cmath>

using WrapperStateFuzz = HostedTest;
using zpedals::host::HostedPlugin;

namespace
{
// The length of the processor's own block at the start of what the VST3
// component writes; the wrapper's private data follows it.
size_t processorBlockSize (const juce::MemoryBlock& component)
{
    if (component.getSize() < 9)
        return 0;

    return 9 + (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (component.getData()) + 4);
}

// A host state (as JUCE's VST3 host keeps it) whose component stream is the
// given processor block followed by the wrapper's genuine private data, so
// the wrapper hands exactly that block to the processor.
class HostStateBuilder
{
public:
    explicit HostStateBuilder (const juce::MemoryBlock& hostState)
        : xml (juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
    {
        const auto component = HostedPlugin::componentStateFrom (hostState);
        const auto own = processorBlockSize (component);
        trailer.append (static_cast<const char*> (component.getData()) + own, component.getSize() - own);
    }

    juce::MemoryBlock with (const juce::MemoryBlock& processorBlock) const
    {
        juce::MemoryBlock stream (processorBlock);
        stream.append (trailer.getData(), trailer.getSize());
        auto copy = *xml;
        copy.getChildByName ("IComponent")->deleteAllTextElements();
        copy.getChildByName ("IComponent")->addTextElement (stream.toBase64Encoding());
        juce::MemoryBlock state;
        juce::AudioProcessor::copyXmlToBinary (copy, state);
        return state;
    }

    bool isValid() const { return xml != nullptr && xml->getChildByName ("IComponent") != nullptr; }

private:
    std::unique_ptr<juce::XmlElement> xml;
    juce::MemoryBlock trailer;
};
} // namespace

// A share of the in-process fuzz, through the VST3 wrapper and JUCE's host
// as a DAW would hand a damaged project over.
TEST_P (WrapperStateFuzz, DamagedBlobsThroughTheWrapper)
{
    juce::Random random (404);
    plugin->prepare (48000.0, 64);

    auto settle = [this]
    {
        juce::AudioBuffer<float> block (hosted::bufferChannels (*plugin), 64);
        block.clear();
        plugin->process (block);
    };

    // The wrapper keeps its own bypass in its private data: off throughout.
    hosted::setAll (*plugin, hosted::randomValues (*plugin, random));
    plugin->setParameter ("Bypass", 0.0f);
    settle();
    const auto genuine = HostedPlugin::componentStateFrom (plugin->getState());
    const auto genuineBlock = juce::MemoryBlock (genuine.getData(), processorBlockSize (genuine));

    hosted::setAll (*plugin, hosted::randomValues (*plugin, random));
    plugin->setParameter ("Bypass", 0.0f);
    settle();
    const auto baseline = plugin->getState();
    const auto baselineValues = hosted::values (*plugin);
    const HostStateBuilder builder (baseline);
    ASSERT_TRUE (builder.isValid());

    StateBlobFuzzer fuzzer (genuineBlock, 7);
    const int count = runMode::pick (3000, 30000);
    juce::Random noise (1);
    juce::AudioBuffer<float> block;
    SampleScan scan;
    int loaded = 0, failures = 0;

    for (int i = 0; i < count && failures < 10; ++i)
    {
        const auto blob = fuzzer.next();
        plugin->setState (builder.with (blob.bytes));
        const auto now = hosted::values (*plugin);

        if (now != baselineValues)
        {
            ++loaded;

            for (auto v : now)
                if (! (v >= 0.0f && v <= 1.0f))
                {
                    ++failures;
                    ADD_FAILURE() << "blob " << i << " (" << StateBlobFuzzer::nameOf (blob.kind) << ") left a value of " << v;
                }

            if (blob.mustBeRejected)
            {
                ++failures;
                ADD_FAILURE() << "blob " << i << " (" << StateBlobFuzzer::nameOf (blob.kind) << ") changed parameters";
            }

            plugin->setState (baseline);
            ASSERT_EQ (hosted::values (*plugin), baselineValues);
        }

        if (i % 32 == 0)
            scan.add (hosted::processNoise (*plugin, block, 64, noise));
    }

    std::cout << "  " << product().name << ": " << count << " blobs through the wrapper, " << loaded << " loaded\n";
    EXPECT_EQ (failures, 0);
    EXPECT_TRUE (scan.clean()) << scan;
}

// get, set, get: the same bytes; a state saved by one instance restores in a
// fresh one.
TEST_P (WrapperStateFuzz, StatesRoundTripIntoFreshInstances)
{
    juce::Random random (405);

    for (int round = 0; round < 5; ++round)
    {
        plugin->prepare (48000.0, 64);
        hosted::setAll (*plugin, hosted::randomValues (*plugin, random));
        juce::AudioBuffer<float> block (hosted::bufferChannels (*plugin), 64);
        block.clear();
        plugin->process (block);

        const auto saved = plugin->getState();
        plugin->setState (saved);
        const auto again = plugin->getState();
        EXPECT_EQ (HostedPlugin::componentStateFrom (again), HostedPlugin::componentStateFrom (saved)) << "round " << round;

        auto fresh = loadAnother();
        ASSERT_NE (fresh, nullptr);
        fresh->setState (saved);
        EXPECT_EQ (hosted::values (*fresh), hosted::values (*plugin)) << "round " << round;
        EXPECT_EQ (HostedPlugin::componentStateFrom (fresh->getState()), HostedPlugin::componentStateFrom (saved))
            << "round " << round;
    }
}

ZPEDALS_FOR_EACH_BUNDLE (WrapperStateFuzz);
