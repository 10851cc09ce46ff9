#include "common/ProductTable.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
std::vector<RobustProduct> listProducts()
{
    // Bounds: the worst peak measured over the processing matrix, the
    // parameter fuzz and the soak (noise of amplitude 1, every knob and
    // level anywhere in 0..1, every rate), times about 1.5. Measured worst:
    // Skarnel 5.24, Orbelle 10.37, Vorthal 5.61 (the matrix, levels at 1).
    std::vector<RobustProduct> products {
        { "Skarnel", "", 8.0f },
        { "Orbelle", "", 16.0f },
        { "Vorthal", "", 8.5f },
    };

    for ([[maybe_unused]] auto& p : products)
    {
       #ifdef ZPEDALS_SKARNEL_VST3
        if (p.name == "Skarnel")
            p.bundlePath = ZPEDALS_SKARNEL_VST3;
       #endif
       #ifdef ZPEDALS_ORBELLE_VST3
        if (p.name == "Orbelle")
            p.bundlePath = ZPEDALS_ORBELLE_VST3;
       #endif
       #ifdef ZPEDALS_VORTHAL_VST3
        if (p.name == "Vorthal")
            p.bundlePath = ZPEDALS_VORTHAL_VST3;
       #endif
    }

    return products;
}
} // namespace

const std::vector<RobustProduct>& allProducts()
{
    static const auto products = listProducts();
    return products;
}

const std::vector<RobustProduct>& builtBundles()
{
    static const auto built = []
    {
        std::vector<RobustProduct> list;

        for (const auto& p : allProducts())
            if (! p.bundlePath.empty())
                list.push_back (p);

        return list;
    }();
    return built;
}

const RobustProduct& productNamed (const std::string& name)
{
    for (const auto& p : allProducts())
        if (p.name == name)
            return p;

    ADD_FAILURE() << "no robustness entry for the product " << name;
    static const RobustProduct unknown { "unknown", "", 1.0f };
    return unknown;
}

std::string productName (const RobustProduct& product)
{
    return product.name;
}

void PrintTo (const RobustProduct& product, std::ostream* os)
{
    *os << product.name;
}
