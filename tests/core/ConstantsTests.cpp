/*
 * Pins the product's published constants: the version string, the display name and two grey
 * colours. It also checks that both product links parse as https on a reserved example domain.
 */
#include "core/ZPedals.h"
#include "core/ZPedalsProduct.h"

#include <gtest/gtest.h>

TEST (Constants, VersionNameAndGreys)
{
    EXPECT_EQ (ZPedals::productVersion, "1.3.1");
    EXPECT_EQ (ZPedals::pedalName, "Floorline - Testpedal");
    EXPECT_EQ (ZPedals::LightGrey.getARGB(), 0xffd9d9d9u);
    EXPECT_EQ (ZPedals::DarkGrey.getARGB(), 0xff424242u);
}

TEST (Constants, LinksStayOnTheReservedExampleDomain)
{
    for (const auto* url : { &ZPedals::ZorvaneURL, &ZPedals::ZorvaneSupportURL })
    {
        const juce::URL parsed (*url);
        EXPECT_EQ (parsed.getScheme(), "https");
        EXPECT_TRUE (parsed.getDomain().endsWith (".example")) << *url;
    }
}
