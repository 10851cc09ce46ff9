/*
 * Checks what the Vorthal product exposes to the framework and host: its names, version,
 * work-buffer count and stereo channel counts. It checks the nine parameters in host order with
 * their IDs, display names, switch kind and defaults. It also checks that every named picture can
 * be found, decodes, and has the expected pixel size. The input and output knob pictures are only
 * checked for presence and a nonzero size.
 */
#include <gtest/gtest.h>

#include "core/PluginProcessor.h"
#include "core/ZPedals.h"
#include "core/ZPedalsProduct.h"

// What the Vorthal glue gives the framework: names, parameters, pictures.

TEST (VorthalProduct, ProcessorReportsTheVorthalNamesAndVersion)
{
    ZPedalsAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Vorthal");
    EXPECT_EQ (ZPedals::pedalName, "Floorline - Vorthal");
    EXPECT_EQ (ZPedals::productVersion, "1.3.1");
    EXPECT_EQ (thisProduct().numWorkBuffers, 4);
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

TEST (VorthalProduct, PublishesNineParametersInHostOrder)
{
    struct Expected
    {
        const char* id;
        const char* name;
        bool isSwitch;
    };

    const Expected expected[] = {
        { "inlevel", "Input Level", false }, { "outlevel", "Output Level", false }, { "pbypass", "Pedal Bypass", true },
        { "pslider0", "Gain", false },       { "pslider1", "Bass", false },          { "pslider2", "Middle", false },
        { "pslider3", "Treble", false },     { "pslider4", "Level", false },         { "pbutton0", "CabSim", true },
    };

    ZPedalsAudioProcessor processor;
    const auto& params = processor.getParameters();
    // Asserting the count stops the loop from indexing past expected.
    ASSERT_EQ (params.size(), (int) std::size (expected));

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& e = expected[i];
        SCOPED_TRACE (e.id);
        // getParameters yields base-class pointers. The cast exposes the ID, and a null result
        // ends this case before it is dereferenced.
        auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), e.id);
        EXPECT_EQ (p->getName (64), e.name);
        EXPECT_EQ (p->isBoolean(), e.isSwitch);
        // Switches default to 0 and continuous controls to 0.5.
        EXPECT_EQ (p->getDefaultValue(), e.isSwitch ? 0.0f : 0.5f);
    }
}

// Every picture the product names is embedded, decodes, and has the size
// its control draws from (frames stacked vertically).
TEST (VorthalProduct, NamedPicturesAreEmbeddedAtTheirSizes)
{
    const auto& product = thisProduct();

    struct Picture
    {
        const char* resource;
        int width, height;
    };

    // The heights hold whole frames: a 72-wide knob strip 4392 high holds 61 frames, and each
    // switch and the LED are two frames tall.
    const Picture pictures[] = {
        { product.backgroundResource, 480, 672 },
        { product.cabSwitchResource, 50, 100 },
        { product.footswitchResource, 75, 150 },
        { product.ledResource, 15, 30 },
        { "KnobKRVLGain_png", 72, 4392 },
        { "KnobKRVLBass_png", 72, 4392 },
        { "KnobKRVLMiddle_png", 72, 4392 },
        { "KnobKRVLTreble_png", 72, 4392 },
        { "KnobKRVLLevel_png", 72, 4392 },
    };

    // The names are checked here because the loop below uses the pointers only.
    EXPECT_STREQ (product.backgroundResource, "ZPedalsVLBackground_png");
    EXPECT_STREQ (product.cabSwitchResource, "SwitchVLCabSim_png");
    EXPECT_STREQ (product.footswitchResource, "SwitchVLBypass_png");
    EXPECT_STREQ (product.ledResource, "LedVL_png");

    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.resource);
        int size = 0;
        // size is filled in by reference alongside the returned data pointer.
        const char* data = product.getNamedResource (picture.resource, size);
        ASSERT_NE (data, nullptr);
        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), picture.width);
        EXPECT_EQ (image.getHeight(), picture.height);
    }

    // These two knobs are only found and checked for nonzero size, never decoded or measured.
    for (const char* knob : { product.inputKnobResource, product.outputKnobResource })
    {
        int size = 0;
        ASSERT_NE (knob, nullptr);
        EXPECT_NE (product.getNamedResource (knob, size), nullptr) << knob;
        EXPECT_GT (size, 0) << knob;
    }
}
