#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HostedPlugin.h"

// A plug-in bundle built in this tree, with what a host must find in it.
struct BuiltProduct
{
    std::string name;            // class name, also getName()
    std::string bundlePath;
    std::vector<std::string> parameterNames;  // the plug-in's own, in host order
    std::vector<std::string> switchNames;     // those that are on/off switches
};

// Only the products whose bundles this build makes; empty when none is built.
const std::vector<BuiltProduct>& builtProducts();

// For test names: "Skarnel".
std::string productName (const BuiltProduct& product);
void PrintTo (const BuiltProduct& product, std::ostream* os);

// Loads the product's bundle; fails the test (fatally) when it does not load.
std::unique_ptr<zpedals::host::HostedPlugin> loadProduct (const BuiltProduct& product);

// The name the VST3 wrapper gives the host-bypass parameter it adds.
inline const char* const wrapperBypassName = "Bypass";
