/*
 * Checks, for each built product, what a host reads from a freshly loaded plug-in: first the
 * factory's identity strings and channel counts, then the parameter list in order, with its switch
 * flags and defaults. Both tests go through ProductTest, so each runs on its own instance whose
 * parameters nobody has touched.
 */
#include <algorithm>

#include "ProductTest.h"

using PluginIdentityTest = ProductTest;

TEST_P (PluginIdentityTest, FactoryNamesTheProductVendorAndVersion)
{
    const auto id = plugin->identity();
    EXPECT_EQ (id.name, juce::String (product().name));
    EXPECT_EQ (id.manufacturer, "Zorvane");
    EXPECT_EQ (id.version, "1.3.1");
    EXPECT_EQ (id.category, "Fx|Zorvane");
    EXPECT_EQ (id.format, "VST3");
    EXPECT_EQ (id.numInputChannels, 2);
    EXPECT_EQ (id.numOutputChannels, 2);
    EXPECT_EQ (plugin->instance().getName(), juce::String (product().name));
}

TEST_P (PluginIdentityTest, HostSeesTheParametersInOrderWithTheirDefaults)
{
    const auto params = plugin->parameters();
    // The host sees the product's own parameters followed by the wrapper's bypass, so the expected
    // list gets that name appended last.
    auto expected = product().parameterNames;
    expected.push_back (wrapperBypassName);

    std::vector<std::string> names;

    for (const auto& p : params)
        names.push_back (p.name.toStdString());

    ASSERT_EQ (names, expected);

    for (const auto& p : params)
    {
        SCOPED_TRACE (p.name);
        const auto& switches = product().switchNames;
        const bool isPluginSwitch = std::find (switches.begin(), switches.end(), p.name.toStdString()) != switches.end();
        // A parameter counts as a switch when the product lists it among its switches or when it
        // is the wrapper's bypass. Switches default to 0 (off) and every other parameter to the
        // middle, 0.5.
        const bool isSwitch = isPluginSwitch || p.name == wrapperBypassName;

        EXPECT_EQ (p.isBoolean, isSwitch);
        EXPECT_EQ (p.defaultValue, isSwitch ? 0.0f : 0.5f);
        EXPECT_EQ (p.value, p.defaultValue);
    }

    ASSERT_NE (plugin->instance().getBypassParameter(), nullptr);
    EXPECT_EQ (plugin->instance().getBypassParameter()->getName (64), wrapperBypassName);
}

ZPEDALS_FOR_EACH_BUILT_PRODUCT (PluginIdentityTest);
