#pragma once

#include "common/ProductTable.h"
#include "common/SampleScan.h"
#include "ZPedalsHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// One case of the table, run once for every bundle this build makes, each
// with a freshly loaded plug-in.
class HostedTest : public testing::TestWithParam<RobustProduct>
{
protected:
    void SetUp() override;
    void TearDown() override { plugin.reset(); }

    const RobustProduct& product() const { return GetParam(); }
    // Another instance of the same bundle; fails the test when it does not load.
    std::unique_ptr<zpedals::host::HostedPlugin> loadAnother() const;

    std::unique_ptr<zpedals::host::HostedPlugin> plugin;
};

std::unique_ptr<zpedals::host::HostedPlugin> loadBundle (const RobustProduct& product);

// Host-side helpers for one plug-in.
namespace hosted
{
int bufferChannels (const zpedals::host::HostedPlugin& plugin);
// Normalised values as the host holds them, in host order (the wrapper's own
// bypass included).
std::vector<float> values (const zpedals::host::HostedPlugin& plugin);
void setAll (zpedals::host::HostedPlugin& plugin, const std::vector<float>& values);
// Switches 0 or 1, everything else anywhere in 0..1.
std::vector<float> randomValues (zpedals::host::HostedPlugin& plugin, juce::Random& random);
// Every knob and level at 1, the bypasses off, the other switches as given.
std::vector<float> hotValues (zpedals::host::HostedPlugin& plugin, float switches);
bool isSwitch (zpedals::host::HostedPlugin& plugin, int index);
// Processes n samples of full-scale noise (on the input channels) in place
// in block, and scans the output channels.
SampleScan processNoise (zpedals::host::HostedPlugin& plugin, juce::AudioBuffer<float>& block, int n, juce::Random& random);
} // namespace hosted

// Bundles not built in this tree give no cases, which is not an error.
#define ZPEDALS_FOR_EACH_BUNDLE(Suite)                                                       \
    INSTANTIATE_TEST_SUITE_P (Bundles, Suite, testing::ValuesIn (builtBundles()),            \
                              [] (const auto& info) { return productName (info.param); });  \
    GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST (Suite)
