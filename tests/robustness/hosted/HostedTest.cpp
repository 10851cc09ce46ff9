/*
 * Implements the fixture's per-test loading and the host-side helpers shared by the hosted suites.
 * Parameters are read through parameters() and written through instance().getParameters(), indexed
 * in host order. The value vectors built here feed setAll. processNoise runs one in-place block
 * and scans only its output channels.
 */
#include "hosted/HostedTest.h"

using zpedals::host::HostedPlugin;

std::unique_ptr<HostedPlugin> loadBundle (const RobustProduct& product)
{
    juce::String error;
    auto loaded = HostedPlugin::load (juce::File (product.bundlePath), error);
    // EXPECT rather than ASSERT records the path and error and still returns null; callers assert
    // on the result.
    EXPECT_NE (loaded, nullptr) << product.bundlePath << ": " << error;
    return loaded;
}

void HostedTest::SetUp()
{
    plugin = loadBundle (product());
    ASSERT_NE (plugin, nullptr);
}

std::unique_ptr<HostedPlugin> HostedTest::loadAnother() const
{
    return loadBundle (product());
}

namespace hosted
{
int bufferChannels (const HostedPlugin& plugin)
{
    // Processing is in place, so the buffer needs the larger of the two channel counts. The floor
    // of 1 keeps a buffer even with no channels.
    return juce::jmax (1, plugin.numInputChannels(), plugin.numOutputChannels());
}

std::vector<float> values (const HostedPlugin& plugin)
{
    std::vector<float> v;

    for (const auto& p : plugin.parameters())
        v.push_back (p.value);

    return v;
}

void setAll (HostedPlugin& plugin, const std::vector<float>& values)
{
    auto& params = plugin.instance().getParameters();

    // Only the shorter of the two lengths is applied; extra values are ignored and extra
    // parameters keep their values.
    for (size_t i = 0; i < values.size() && (int) i < params.size(); ++i)
        params[(int) i]->setValue (values[i]);
}

bool isSwitch (HostedPlugin& plugin, int index)
{
    auto* p = plugin.instance().getParameters()[index];
    // A discrete parameter with exactly two steps counts as a switch, so random settings give it
    // only 0 or 1.
    return p->isBoolean() || (p->isDiscrete() && p->getNumSteps() == 2);
}

std::vector<float> randomValues (HostedPlugin& plugin, juce::Random& random)
{
    std::vector<float> v;

    for (int i = 0; i < plugin.instance().getParameters().size(); ++i)
        v.push_back (isSwitch (plugin, i) ? (float) random.nextInt (2) : random.nextFloat());

    return v;
}

std::vector<float> hotValues (HostedPlugin& plugin, float switches)
{
    std::vector<float> v;

    for (int i = 0; i < plugin.instance().getParameters().size(); ++i)
    {
        // Names are matched on their first 64 characters; any parameter containing "Bypass" is set
        // to 0 instead of the requested switch value.
        const bool bypass = plugin.instance().getParameters()[i]->getName (64).contains ("Bypass");
        v.push_back (isSwitch (plugin, i) ? (bypass ? 0.0f : switches) : 1.0f);
    }

    return v;
}

SampleScan processNoise (HostedPlugin& plugin, juce::AudioBuffer<float>& block, int n, juce::Random& random)
{
    // The buffer keeps its memory when shrinking, so the per-block size changes here avoid
    // reallocation.
    block.setSize (bufferChannels (plugin), n, false, false, true);
    // Output-only channels are zeroed so they carry nothing from the previous block into the scan.
    block.clear();
    fillNoise (block, plugin.numInputChannels(), n, random);
    plugin.process (block);
    SampleScan scan;
    scan.add (block, plugin.numOutputChannels(), 0, n);
    return scan;
}
} // namespace hosted
