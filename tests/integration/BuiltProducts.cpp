/*
 * Builds the list of plug-in bundles this build produced, driven by compile-time macros that give
 * each bundle path. Each product's parameter names follow host order: the three shared ones first,
 * then its own. builtProducts builds the list once on first call and keeps it in a function-local
 * static. productName and PrintTo supply the name for gtest parameter labels and failure output.
 */
#include "BuiltProducts.h"

#include <ostream>

#include <gtest/gtest.h>

namespace
{
std::vector<BuiltProduct> listBuiltProducts()
{
    const std::vector<std::string> levels { "Input Level", "Output Level", "Pedal Bypass" };
    // The attribute keeps the build quiet when no product macro is defined and the lambda goes
    // unused.
    [[maybe_unused]] auto with = [&levels] (std::vector<std::string> own)
    {
        // The shared names are copied and the product's own appended. For example, Orbelle gives
        // Input Level, Output Level, Pedal Bypass, Speed, Bias, Depth, Ramp.
        auto all = levels;
        all.insert (all.end(), own.begin(), own.end());
        return all;
    };

    std::vector<BuiltProduct> products;
   #ifdef ZPEDALS_SKARNEL_VST3
    products.push_back ({ "Skarnel", ZPEDALS_SKARNEL_VST3,
                          with ({ "Gain", "Bass", "Middle", "Treble", "Level", "CabSim" }),
                          { "Pedal Bypass", "CabSim" } });
   #endif
   #ifdef ZPEDALS_ORBELLE_VST3
    products.push_back ({ "Orbelle", ZPEDALS_ORBELLE_VST3,
                          with ({ "Speed", "Bias", "Depth", "Ramp" }),
                          { "Pedal Bypass" } });
   #endif
   #ifdef ZPEDALS_VORTHAL_VST3
    products.push_back ({ "Vorthal", ZPEDALS_VORTHAL_VST3,
                          with ({ "Gain", "Bass", "Middle", "Treble", "Level", "CabSim" }),
                          { "Pedal Bypass", "CabSim" } });
   #endif
    return products;
}
} // namespace

const std::vector<BuiltProduct>& builtProducts()
{
    // C++ initialises a function-local static once, on first call, even when several threads call
    // at the same time.
    static const auto products = listBuiltProducts();
    return products;
}

std::string productName (const BuiltProduct& product)
{
    return product.name;
}

void PrintTo (const BuiltProduct& product, std::ostream* os)
{
    *os << product.name;
}

std::unique_ptr<zpedals::host::HostedPlugin> loadProduct (const BuiltProduct& product)
{
    juce::String error;
    auto plugin = zpedals::host::HostedPlugin::load (juce::File (product.bundlePath), error);
    // The failure message names the bundle path and the loader's error. The pointer is returned
    // either way, null when loading failed, so callers check it themselves.
    EXPECT_NE (plugin, nullptr) << product.bundlePath << ": " << error;
    return plugin;
}
