// The high-gain pedal at the ends of its knobs, at the lowest and highest
// sample rates and with blocks of changing odd sizes: the output stays clean.
// (The shared noise table runs every product at its default settings.)
#ifdef ZPEDALS_VORTHAL_VST3

#include "AudioChecks.h"
#include "ProductTest.h"

using namespace zpedals::host;

namespace
{
// One extreme setting: normalised values for six knobs, the sample rate, and whether the output is
// expected to be exactly silent.
struct ExtremeCase
{
    const char* label;
    float gain, bass, middle, treble, level, cabSim;
    double rate;
    bool muted;  // the Level knob at 0 silences the pedal
};

// The cases run at 44.1 kHz or 192 kHz; the all-down case sets Level to 0 and is the only one
// marked muted.
const ExtremeCase extremeCases[] = {
    { "AllUp_44k", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 44100.0, false },
    { "AllUpCab_192k", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 192000.0, false },
    { "AllDownCab_44k", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 44100.0, true },
    { "GainUpEqDown_192k", 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 192000.0, false },
};

class VorthalExtremeSettingsTest : public testing::TestWithParam<ExtremeCase>
{
};
} // namespace

TEST_P (VorthalExtremeSettingsTest, OutputStaysFiniteAndNormal)
{
    const auto& c = GetParam();
    const BuiltProduct* vorthal = nullptr;

    for (const auto& p : builtProducts())
        if (p.name == "Vorthal")
            vorthal = &p;

    // This file compiles only with the Vorthal build present, so a missing product here fails the
    // test instead of skipping it.
    ASSERT_NE (vorthal, nullptr);
    auto plugin = loadProduct (*vorthal);
    ASSERT_NE (plugin, nullptr);

    // Input and Output Level are at full in every case, so the largest signal the level stages
    // allow goes through the pedal.
    const std::pair<const char*, float> settings[] = {
        { "Gain", c.gain }, { "Bass", c.bass }, { "Middle", c.middle }, { "Treble", c.treble },
        { "Level", c.level }, { "CabSim", c.cabSim }, { "Input Level", 1.0f }, { "Output Level", 1.0f },
    };

    for (const auto& [name, value] : settings)
        ASSERT_TRUE (plugin->setParameter (name, value)) << name;

    // 0.4 s of full-scale noise, then 0.2 s of silence, so the tail also checks that the pedal
    // decays without non-finite or subnormal values. At 44.1 kHz that is 17640 noise samples and
    // 8820 silent ones.
    const int length = (int) (0.4 * c.rate);
    const auto noise = generateSignal (SignalSpec::parse ("noise:1.0"), c.rate, length, 2);
    const auto silence = generateSignal (SignalSpec::parse ("silence"), c.rate, length / 2, 2);
    const auto input = joined ({ &noise, &silence });

    RenderSettings render;
    render.sampleRate = c.rate;
    // Block sizes cycle through 1, 7, 333, 2047 and 61, so block boundaries fall at changing
    // offsets in the signal.
    render.blocks = BlockSchedule::cycle ({ 1, 7, 333, 2047, 61 });
    const auto result = zpedals::host::render (*plugin, input, render);
    ASSERT_TRUE (result.error.isEmpty()) << result.error;

    const auto bad = countBadSamples (result.output, 0, result.output.getNumSamples());
    EXPECT_EQ (bad.nonFinite, 0);
    EXPECT_EQ (bad.subnormal, 0);

    for (int ch = 0; ch < 2; ++ch)
    {
        // A muted case must give a peak of exactly zero over the whole output. The others need an
        // RMS above 1e-4 over the noise part, the first `length` samples.
        if (c.muted)
            EXPECT_EQ (peakOf (result.output, ch, 0, result.output.getNumSamples()), 0.0f) << "channel " << ch;
        else
            EXPECT_GT (rmsOf (result.output, ch, 0, length), 1.0e-4) << "channel " << ch;
    }
}

// Each instance is named by its case's label.
INSTANTIATE_TEST_SUITE_P (Vorthal, VorthalExtremeSettingsTest, testing::ValuesIn (extremeCases),
                          [] (const auto& info) { return std::string (info.param.label); });

#endif
