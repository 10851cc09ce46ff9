#pragma once

#include <string>
#include <vector>

// The products the suite knows, with what it expects of each. One table for
// the hosted cases (which load the bundles this build makes) and the
// in-process cases (which find their product by name).
struct RobustProduct
{
    std::string name;        // getName() and the VST3 class name
    std::string bundlePath;  // empty when this build makes no bundle for it
    // Largest output magnitude for full-scale noise at any setting, any
    // sample rate and any block size: the measured worst case with margin.
    float outputBound = 0.0f;
};

// Every product of the family, bundle paths filled in where built.
const std::vector<RobustProduct>& allProducts();
// Only those whose bundle this build makes.
const std::vector<RobustProduct>& builtBundles();
// The entry for a product name; fails the calling test when unknown.
const RobustProduct& productNamed (const std::string& name);

std::string productName (const RobustProduct& product);
void PrintTo (const RobustProduct& product, std::ostream* os);
