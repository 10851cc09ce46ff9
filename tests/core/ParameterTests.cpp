/*
 * Checks the parameters the processor publishes for each test product variant, and how their
 * values reach the fake pedals' mirrors. This covers the slot chosen from an id's trailing digits,
 * the bypass threshold, the listener path, the clamping setter and the order of destruction. Each
 * case builds a fresh ProcessorFixture, so mirrored state never carries over between cases.
 */
#include "core/ParameterIds.h"
#include "core/ZPedalsProduct.h"
#include "core/ZorvaneUtils.h"
#include "tests/core/ProcessorFixture.h"

#include <climits>
#include <vector>

using TestProduct::Variant;

namespace
{
struct ExpectedParameter
{
    const char* id;
    const char* name;
    bool isBoolean;
};

// Count and order are checked first. Then each entry's id, name, version hint 1 and empty label
// are checked; booleans must default to off, and floats must span 0 to 1 linearly, with no step
// and a default of 0.5.
void expectParameters (Variant variant, const std::vector<ExpectedParameter>& expected)
{
    ProcessorFixture f (variant);
    const auto& params = f.proc().getParameters();
    ASSERT_EQ (params.size(), (int) expected.size());

    for (int i = 0; i < params.size(); ++i)
    {
        SCOPED_TRACE (expected[(size_t) i].id);
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->paramID, expected[(size_t) i].id);
        EXPECT_EQ (p->getName (100), expected[(size_t) i].name);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_TRUE (p->getLabel().isEmpty());

        if (expected[(size_t) i].isBoolean)
        {
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (p), nullptr);
            EXPECT_EQ (p->getDefaultValue(), 0.0f);
        }
        else
        {
            ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (p), nullptr);
            const auto& range = p->getNormalisableRange();
            EXPECT_EQ (range.start, 0.0f);
            EXPECT_EQ (range.end, 1.0f);
            EXPECT_EQ (range.interval, 0.0f);
            EXPECT_EQ (range.skew, 1.0f);
            EXPECT_FALSE (range.symmetricSkew);
            EXPECT_EQ (p->convertFrom0to1 (p->getDefaultValue()), 0.5f);
        }
    }
}
} // namespace

TEST (Parameters, PedalWithButtonPublishesNineInOrder)
{
    expectParameters (Variant::pedalWithButton,
                      { { "inlevel", "Input Level", false }, { "outlevel", "Output Level", false },
                        { "pbypass", "Pedal Bypass", true }, { "pslider0", "Gain", false },
                        { "pslider1", "Bass", false }, { "pslider2", "Middle", false },
                        { "pslider3", "Treble", false }, { "pslider4", "Level", false },
                        { "pbutton0", "CabSim", true } });
}

TEST (Parameters, CoreProcessorProductPublishesSevenWithoutButton)
{
    expectParameters (Variant::withCoreProcessor,
                      { { "inlevel", "Input Level", false }, { "outlevel", "Output Level", false },
                        { "pbypass", "Pedal Bypass", true }, { "pslider0", "Speed", false },
                        { "pslider1", "Bias", false }, { "pslider2", "Depth", false },
                        { "pslider3", "Ramp", false } });
}

TEST (Parameters, IdsAndNamesFollowTheProduct)
{
    // The product selection is global, so the test switches back to the default variant at the end
    // for the tests that follow.
    TestProduct::select (Variant::withCoreProcessor);
    const ParameterIds ids (thisProduct());
    EXPECT_EQ (ids.numSliderIds, 4);
    EXPECT_EQ (ids.sliderIds[3], "pslider3");
    // With four sliders, slot 4 has no id but still has a name, and the button has an id but no
    // name.
    EXPECT_TRUE (ids.sliderIds[4].isEmpty());
    EXPECT_EQ (ids.sliderNames[4], "Reserve");
    EXPECT_EQ (ids.buttonIds[0], "pbutton0");
    EXPECT_TRUE (ids.buttonNames[0].isEmpty());
    EXPECT_EQ (ParameterIds::parametersNodeId.toString(), "Parameters");
    TestProduct::select (Variant::pedalWithButton);
}

TEST (Parameters, FreshProcessorMirrorsTheDefaults)
{
    ProcessorFixture f;
    EXPECT_EQ (f.proc().getName(), "Testpedal");

    // Processing with no prepare still runs, showing the default mirrors: every slider at 0.5,
    // button off and not bypassed.
    const auto out = f.process (2, 8, 1.0f);
    auto& pedal = f.pedal (0);

    for (float s : pedal.lastSliders)
        EXPECT_EQ (s, 0.5f);

    EXPECT_FALSE (pedal.lastButton);
    EXPECT_EQ (pedal.processCalls, 1); // not bypassed
    // Applied levels equal the targets: constant gains, no ramp.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (pedal.received[i], 0.75f);
        EXPECT_EQ (out.getSample (0, i), 0.75f * 1.3333334f);
    }
}

TEST (Parameters, ChangesReachTheMirrors)
{
    struct Case
    {
        Variant variant;
        const char* id;
        float value;
        int slot; // slider slot expected to change, -1 for the button
    };

    // The slot comes from the id's trailing digits, clamped to the variant's last slot (4 with
    // five sliders, 3 with four). An id with no digits maps to slot 0, and pbutton5 still reaches
    // the one button.
    const Case cases[] = {
        { Variant::pedalWithButton, "pslider2", 0.25f, 2 },
        { Variant::pedalWithButton, "pslider7", 0.25f, 4 },   // past the end: last slot
        { Variant::pedalWithButton, "pslider", 0.25f, 0 },    // no digits: slot 0
        { Variant::pedalWithButton, "pslider99999999999", 0.25f, 4 },
        { Variant::withCoreProcessor, "pslider7", 0.25f, 3 },
        { Variant::withCoreProcessor, "pslider3", 0.25f, 3 },
        { Variant::pedalWithButton, "pbutton0", 1.0f, -1 },
        { Variant::pedalWithButton, "pbutton5", 0.01f, -1 }, // any non-zero value is on
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        ProcessorFixture f (c.variant);
        f.proc().parameterChanged (c.id, c.value);
        // An unknown id sent after the real change must leave every mirror as it was.
        f.proc().parameterChanged ("unknown", 0.9f);
        f.process (2, 4, 1.0f);
        auto& pedal = f.pedal (0);

        for (int k = 0; k < pedal.nbSliders; ++k)
            EXPECT_EQ (pedal.lastSliders[k], k == c.slot ? c.value : 0.5f) << "slot " << k;

        EXPECT_EQ (pedal.lastButton, c.slot == -1);
    }
}

TEST (Parameters, BypassSwitchesAboveHalf)
{
    // Bypass turns on only above 0.5: 0.5 stays off and 0.51 is on.
    const std::pair<float, bool> cases[] = { { 0.5f, false }, { 0.51f, true }, { 1.0f, true }, { 0.0f, false } };

    for (const auto& [value, bypassed] : cases)
    {
        ProcessorFixture f;
        f.proc().parameterChanged ("pbypass", value);
        f.process (2, 4, 1.0f);
        EXPECT_EQ (f.pedal (0).processCalls, bypassed ? 0 : 1) << value;
    }
}

TEST (Parameters, HostChangesGoThroughTheListener)
{
    ProcessorFixture f;
    // setParameter goes through the parameter tree, so these values reach the mirrors via the
    // listener.
    f.setParameter ("pslider1", 0.125f);
    f.setParameter ("pbutton0", 1.0f);
    f.process (2, 4, 1.0f);
    EXPECT_EQ (f.pedal (0).lastSliders[1], 0.125f);
    EXPECT_TRUE (f.pedal (0).lastButton);
}

TEST (ZorvaneUtils, LastDigitsFromString)
{
    // Only the trailing run of ASCII digits counts. A trailing letter gives 0, earlier runs are
    // ignored, leading zeros drop, values past INT_MAX saturate, and non-ASCII digits count as
    // letters.
    const std::pair<juce::String, int> cases[] = {
        { "pslider3", 3 },
        { "pslider12", 12 },
        { "pslider007", 7 },
        { "pslider", 0 },
        { "", 0 },
        { "pslider3a", 0 },
        { "a1b2", 2 },
        { "4096", 4096 },
        { "x2147483647", INT_MAX },
        { "x2147483648", INT_MAX },      // too large for an int
        { "x99999999999999999999999", INT_MAX },
        { "x000000000000000000000042", 42 },
        { juce::String (juce::CharPointer_UTF8 ("pslider\xd9\xa3")), 0 },   // Arabic-Indic three
        { juce::String (juce::CharPointer_UTF8 ("pslider\xef\xbc\x95")), 0 }, // full-width five
        { juce::String (juce::CharPointer_UTF8 ("\xc3\xa9" "25")), 25 },   // multi-byte letter before the run
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (ZorvaneUtils::getLastDigitsFromString (text), expected) << text;
}

TEST (ZorvaneUtils, SetParamValueClampsAndNotifies)
{
    ProcessorFixture f;
    // The value is clamped into [0, 1] before both the parameter and the pedal's mirror see it.
    const std::pair<float, float> cases[] = { { 0.3f, 0.3f }, { -2.0f, 0.0f }, { 7.0f, 1.0f } };

    for (const auto& [value, expected] : cases)
    {
        ZorvaneUtils::setParamValue (f.proc().parameters, "pslider0", value);
        EXPECT_FLOAT_EQ (f.parameterValue ("pslider0"), expected);
        f.process (2, 4, 1.0f);
        EXPECT_FLOAT_EQ (f.pedal (0).lastSliders[0], expected);
    }

    ZorvaneUtils::setParamValue (f.proc().parameters, "nosuchparameter", 0.9f); // ignored
    // The unknown id is ignored and adds no parameter, so the default variant still has nine.
    EXPECT_EQ (f.proc().getParameters().size(), 9);
}

TEST (Processor, DestroysCoreProcessorFirstThenPedalsLastFirst)
{
    ProcessorFixture f (Variant::withCoreProcessor);
    TestProduct::log().clear();
    // Resetting the processor logs three destructions: the core first, then pedal 1, then pedal 0.
    f.processor.reset();

    const auto& log = TestProduct::log();
    ASSERT_EQ (log.count, 3);
    EXPECT_EQ (log.entries[0].event, TestProduct::Event::coreDestroyed);
    EXPECT_EQ (log.entries[1].event, TestProduct::Event::pedalDestroyed);
    EXPECT_EQ (log.entries[1].who, 1);
    EXPECT_EQ (log.entries[2].who, 0);
}
