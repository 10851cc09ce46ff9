#pragma once

#include <gtest/gtest.h>

#include "BuiltProducts.h"
#include "ZPedalsHost.h"

// A test run once for every built product, each with a freshly loaded plug-in.
class ProductTest : public testing::TestWithParam<BuiltProduct>
{
protected:
    void SetUp() override
    {
        plugin = loadProduct (GetParam());
        ASSERT_NE (plugin, nullptr);
    }

    void TearDown() override { plugin.reset(); }

    const BuiltProduct& product() const { return GetParam(); }

    std::unique_ptr<zpedals::host::HostedPlugin> plugin;
};

// Products not built in this tree give no test cases, which is not an error.
#define ZPEDALS_FOR_EACH_BUILT_PRODUCT(Suite)                                          \
    INSTANTIATE_TEST_SUITE_P (Built, Suite, testing::ValuesIn (builtProducts()),       \
                              [] (const auto& info) { return productName (info.param); }); \
    GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST (Suite)
