// Vorthal's VST3 factory, read through the SDK's own interfaces as a host
// reads it when it scans the bundle; JUCE's PluginDescription shows only part.
#ifdef ZPEDALS_VORTHAL_VST3

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Vst3ModuleFactory.h"

using namespace Steinberg;

namespace
{
// One class of the factory as a host sees it.
struct ClassView
{
    // Text fields filled by either reader, so both readers are checked against the same expected
    // strings.
    std::string category, name, subCategories, vendor, version, sdkVersion;
    // -1 differs from kManyInstances, so a view that was never filled fails the cardinality check.
    int32 cardinality = -1;
    // The 16 bytes of a TUID, zero-initialised.
    std::array<char8, 16> cid {};
};

// Works for both PClassInfo2 and PClassInfoW, because in both structures these four fields have
// the same 8-bit types; only the name, vendor and version strings differ.
template <typename Info>
void copyCommonFields (const Info& info, ClassView& view)
{
    view.category = info.category;
    view.subCategories = info.subCategories;
    view.cardinality = info.cardinality;
    // Copies all 16 bytes of the class id.
    std::copy (std::begin (info.cid), std::end (info.cid), view.cid.begin());
}

// Hosts read the 8-bit class information (IPluginFactory2) or, when the
// factory announces Unicode, the UTF-16 one (IPluginFactory3).
struct ClassReader
{
    const char* label;
    // Fills the view for the class at index and returns false when the factory lacks the interface
    // or the call does not return kResultOk.
    bool (*read) (const Vst3ModuleFactory&, int32 index, ClassView&);
};

bool read8Bit (const Vst3ModuleFactory& module, int32 index, ClassView& view)
{
    // Null when the factory does not offer IPluginFactory2; the returned IPtr releases the
    // interface when it goes out of scope.
    auto factory = module.query<IPluginFactory2> (IPluginFactory2_iid);
    PClassInfo2 info;

    // The null check comes first, so the call is never made through an empty pointer.
    if (factory.get() == nullptr || factory->getClassInfo2 (index, &info) != kResultOk)
        return false;

    copyCommonFields (info, view);
    view.name = info.name;
    view.vendor = info.vendor;
    view.version = info.version;
    view.sdkVersion = info.sdkVersion;
    return true;
}

bool readUnicode (const Vst3ModuleFactory& module, int32 index, ClassView& view)
{
    // Null when the factory does not offer IPluginFactory3.
    auto factory = module.query<IPluginFactory3> (IPluginFactory3_iid);
    PClassInfoW info;

    if (factory.get() == nullptr || factory->getClassInfoUnicode (index, &info) != kResultOk)
        return false;

    copyCommonFields (info, view);
    // The UTF-16 strings go through juce::String so they can be compared as std::string with the
    // expected text.
    view.name = fromVst3String (info.name).toStdString();
    view.vendor = fromVst3String (info.vendor).toStdString();
    view.version = fromVst3String (info.version).toStdString();
    view.sdkVersion = fromVst3String (info.sdkVersion).toStdString();
    return true;
}

// Lets GoogleTest print the parameter by its label instead of by its raw bytes.
void PrintTo (const ClassReader& reader, std::ostream* os) { *os << reader.label; }

// Each test opens its own module, so every test loads the bundle, enters the module and exits it
// again.
std::unique_ptr<Vst3ModuleFactory> openVorthal()
{
    return std::make_unique<Vst3ModuleFactory> (juce::File (ZPEDALS_VORTHAL_VST3));
}
} // namespace

TEST (VorthalFactory, NamesZorvaneAsVendorInUnicode)
{
    auto module = openVorthal();
    // On failure the stream shows why the module could not be opened.
    ASSERT_NE (module->factory(), nullptr) << module->error();

    PFactoryInfo info;
    ASSERT_EQ (module->factory()->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "Zorvane");
    // The kUnicode flag is what makes a host read the UTF-16 class information that the Unicode
    // reader checks.
    EXPECT_NE (info.flags & PFactoryInfo::kUnicode, 0);
    // Only the presence of the url and email is checked, not their text.
    EXPECT_GT (std::strlen (info.url), 0u);
    EXPECT_GT (std::strlen (info.email), 0u);
}

// The identifiers end in the manufacturer code and the plug-in code, and
// differ between the processor component and the edit controller.
TEST (VorthalFactory, ClassIdsCarryManufacturerAndPluginCode)
{
    auto module = openVorthal();
    ASSERT_NE (module->factory(), nullptr) << module->error();
    // Exactly two classes are required; both loops index 0 and 1.
    ASSERT_EQ (module->factory()->countClasses(), 2);

    std::vector<std::string> ids;

    for (int32 i = 0; i < 2; ++i)
    {
        PClassInfo info;
        ASSERT_EQ (module->factory()->getClassInfo (i, &info), kResultOk);
        // Compares bytes 8 to 15 of the 16-byte id as eight characters.
        EXPECT_EQ (std::string (info.cid + 8, 8), "ZrvnVrtl");
        // Keeps the whole 16-byte id, including any zero bytes, so the two classes' ids are
        // compared in full.
        ids.emplace_back (info.cid, sizeof (TUID));
    }

    EXPECT_NE (ids[0], ids[1]);
}

// Parameterised on the reader, so the same expectations run once through the 8-bit path and once
// through the Unicode path.
class VorthalFactoryClassesTest : public testing::TestWithParam<ClassReader>
{
};

TEST_P (VorthalFactoryClassesTest, ProcessorAndControllerAreBothVorthal)
{
    auto module = openVorthal();
    ASSERT_NE (module->factory(), nullptr) << module->error();
    ASSERT_EQ (module->factory()->countClasses(), 2);

    std::vector<std::string> categories;

    for (int32 i = 0; i < 2; ++i)
    {
        ClassView view;
        // The streamed index tells which class could not be read.
        ASSERT_TRUE (GetParam().read (*module, i, view)) << "class " << i;
        // Adds the class's category to every failure message that follows.
        SCOPED_TRACE (view.category);

        EXPECT_EQ (view.name, "Vorthal");
        EXPECT_EQ (view.subCategories, "Fx|Zorvane");
        EXPECT_EQ (view.vendor, "Zorvane");
        EXPECT_EQ (view.version, "1.3.1");
        EXPECT_EQ (view.sdkVersion, "VST 3.8.0");
        EXPECT_EQ (view.cardinality, PClassInfo::kManyInstances);
        EXPECT_EQ (std::string (view.cid.data() + 8, 8), "ZrvnVrtl");
        categories.push_back (view.category);
    }

    // Sorting makes the check independent of the order in which the factory lists its classes.
    std::sort (categories.begin(), categories.end());
    EXPECT_EQ (categories, (std::vector<std::string> { "Audio Module Class", "Component Controller Class" }));
}

// The name generator uses each reader's label, so the instances are reported as EightBit and
// Unicode.
INSTANTIATE_TEST_SUITE_P (Vorthal, VorthalFactoryClassesTest,
                          testing::Values (ClassReader { "EightBit", &read8Bit }, ClassReader { "Unicode", &readUnicode }),
                          [] (const auto& info) { return std::string (info.param.label); });

#endif
