// The overlay's platform, format and sample-rate text.
#include "editor/InfoText.h"

#include <gtest/gtest.h>

TEST (InfoText, NamesThePluginFormatFromTheWrapper)
{
    using P = juce::AudioProcessor;
    const struct { P::WrapperType type; const char* suffix; } cases[] = {
        { P::wrapperType_VST3, " (v) - VST3" },
        { P::wrapperType_AudioUnit, " (v) - Audio Unit" },
        { P::wrapperType_AudioUnitv3, " (v) - AUv3" },
        { P::wrapperType_Standalone, " (v) - Standalone" },
        { P::wrapperType_Undefined, " (v)" },
        { P::wrapperType_LV2, " (v)" },
        { P::wrapperType_AAX, " (v)" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (juce::StringArray::fromLines (buildInfoText (c.type, 48000.0))[0], platformName() + c.suffix);
}

TEST (InfoText, NamesTheRealPlatform)
{
   #if JUCE_LINUX && JUCE_INTEL && JUCE_64BIT
    EXPECT_EQ (platformName(), "Linux x86-64");
   #elif JUCE_MAC && JUCE_INTEL
    EXPECT_EQ (platformName(), "macOS Intel");
   #elif JUCE_MAC && JUCE_ARM
    EXPECT_EQ (platformName(), "macOS Apple Silicon");
   #else
    EXPECT_FALSE (platformName().isEmpty());
   #endif
}

// The cases pin the formatting to general notation with six significant digits: 44100.25 drops to
// "44100.2", and 1234567 switches to exponent form as "1.23457e+06".
TEST (InfoText, SampleRateInGeneralNotationWithSixSignificantDigits)
{
    const struct { double rate; const char* text; } cases[] = {
        { 0.0, "0" }, { 44100.0, "44100" }, { 48000.0, "48000" }, { 192000.0, "192000" },
        { 22050.5, "22050.5" }, { 44100.25, "44100.2" }, { 1234567.0, "1.23457e+06" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (formatSampleRate (c.rate), c.text);
        // The second line is "Sample rate: " followed by the same text and " Hz". A default
        // wrapper type is passed here because the rate line does not depend on the format.
        EXPECT_EQ (juce::StringArray::fromLines (buildInfoText ({}, c.rate))[1],
                   juce::String ("Sample rate: ") + c.text + " Hz");
    }
}
