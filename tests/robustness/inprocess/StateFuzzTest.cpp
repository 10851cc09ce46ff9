#include "common/RunMode.h"
#include "common/SampleScan.h"
#include "common/StateBlobFuzzer.h"
#include "inprocess/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>

namespace
{
bool allInRange (const std::vector<float>& values)
{
    for (auto v : values)
        if (! std::isfinite (v) || v < 0.0f || v > 1.0f)
            return false;

    return true;
}

std::string describe (const std::vector<float>& values)
{
    std::string s;

    for (auto v : values)
        s += std::to_string (v) + " ";

    return s;
}

std::string textOf (const juce::MemoryBlock& state)
{
    return juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8, (int) state.getSize() - 9).toStdString();
}

struct KindTally
{
    long tried = 0, loaded = 0;
    double seconds = 0.0;
};
} // namespace

// A host hands over whatever its project file holds. Every damaged or hostile
// blob must be survived; one that cannot be a state must leave every
// parameter as it was; one that loads must leave values a host can use, and
// a state that saves, loads and saves again to the same bytes.
TEST (StateFuzz, DamagedBlobsAreSurvivedAndRejectedOnesChangeNothing)
{
    ProcessorHarness h;
    h.prepare (48000.0, 64);
    juce::Random random (20240611);

    h.setAll (h.randomValues (random));
    const auto genuine = h.state();
    h.setAll (h.randomValues (random));
    const auto baseline = h.state();
    const auto baselineValues = h.values();

    StateBlobFuzzer fuzzer (genuine, 99);
    const int count = runMode::pick (100000, 1000000);
    std::array<KindTally, (size_t) StateBlobFuzzer::Kind::numKinds> tally {};
    juce::AudioBuffer<float> block (2, 64);
    SampleScan output;
    double slowestSeconds = 0.0;
    int failures = 0;

    for (int i = 0; i < count && failures < 10; ++i)
    {
        const auto t0 = std::chrono::steady_clock::now();
        const auto blob = fuzzer.next();
        auto& kind = tally[(size_t) blob.kind];
        ++kind.tried;

        const auto t1 = std::chrono::steady_clock::now();
        h.setState (blob.bytes);
        const auto t2 = std::chrono::steady_clock::now();
        slowestSeconds = std::max (slowestSeconds, std::chrono::duration<double> (t2 - t1).count());
        kind.seconds += std::chrono::duration<double> (t2 - t0).count();

        const auto values = h.values();

        if (values != baselineValues)
        {
            ++kind.loaded;

            if (blob.mustBeRejected)
            {
                ++failures;
                ADD_FAILURE() << "blob " << i << " (" << StateBlobFuzzer::nameOf (blob.kind)
                              << ") changed parameters: " << describe (values);
            }

            if (! allInRange (values))
            {
                ++failures;
                ADD_FAILURE() << "blob " << i << " (" << StateBlobFuzzer::nameOf (blob.kind)
                              << ") left values outside 0..1: " << describe (values);
            }

            const auto saved = h.state();
            h.setState (saved);
            const auto again = h.state();

            if (saved != again)
            {
                ++failures;
                ADD_FAILURE() << "blob " << i << " (" << StateBlobFuzzer::nameOf (blob.kind)
                              << "): saving, loading and saving again gives other bytes:\n"
                              << textOf (saved) << "\n" << textOf (again);
            }

            h.setState (baseline);
            ASSERT_EQ (h.values(), baselineValues);
        }

        if (i % 64 == 0)
        {
            fillNoise (block, 2, 64, random);
            h.process (block);
            output.add (block, 2, 0, 64);
        }
    }

    for (size_t k = 0; k < tally.size(); ++k)
        std::cout << "  " << StateBlobFuzzer::nameOf ((StateBlobFuzzer::Kind) k) << ": " << tally[k].tried
                  << " blobs, " << tally[k].loaded << " loaded, " << juce::String (tally[k].seconds, 2) << " s\n";
    std::cout << "  slowest blob " << slowestSeconds * 1000.0 << " ms\n";

    EXPECT_EQ (failures, 0);
    EXPECT_TRUE (output.clean()) << output;
    EXPECT_LT (slowestSeconds, 2.0) << "one blob took the reader far too long";
    EXPECT_EQ (h.state(), baseline);
}

TEST (StateFuzz, EmptyAndNullBlocksChangeNothing)
{
    ProcessorHarness h;
    juce::Random random (5);
    h.setAll (h.randomValues (random));
    const auto before = h.values();
    const char bytes[16] = "VC2!";

    h.processor().setStateInformation (nullptr, 0);
    h.processor().setStateInformation (nullptr, 100);
    h.processor().setStateInformation (bytes, 0);
    h.processor().setStateInformation (bytes, -1);
    h.processor().setStateInformation (bytes, std::numeric_limits<int>::min());

    EXPECT_EQ (h.values(), before);
}

// get, set, get: the same bytes; and what one instance saves, a fresh one
// restores, value for value.
TEST (StateFuzz, SavedStatesRoundTripIntoFreshInstances)
{
    juce::Random random (77);

    for (int round = 0; round < 50; ++round)
    {
        ProcessorHarness first;
        const auto values = first.randomValues (random);
        first.setAll (values);
        const auto saved = first.state();
        first.setState (saved);
        ASSERT_EQ (first.state(), saved) << "round " << round;

        ProcessorHarness fresh;
        fresh.setState (saved);
        const auto restored = fresh.values();
        ASSERT_EQ (restored.size(), values.size());

        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR (restored[i], values[i], 1.0e-6f) << "round " << round << ", parameter " << i;

        EXPECT_EQ (fresh.state(), saved) << "round " << round;
    }
}

namespace
{
juce::String genuineText (ProcessorHarness& h)
{
    return juce::String (textOf (h.state()));
}

juce::StringArray paramElements (const juce::String& text)
{
    juce::StringArray elements;

    for (int start = text.indexOf ("<PARAM"); start >= 0; start = text.indexOf (start + 1, "<PARAM"))
        elements.add (text.substring (start, text.indexOf (start, "/>") + 2));

    return elements;
}
} // namespace

// Bytes that are not UTF-8 (overlong forms, a zero in disguise, stray or
// missing continuation bytes, surrogates, code points past U+10FFFF) inside
// an otherwise genuine state: the block is refused and nothing is read or
// written outside it.
TEST (StateFuzz, TextThatIsNotUtf8IsRefused)
{
    ProcessorHarness h;
    juce::Random random (6);
    h.setAll (h.randomValues (random));
    const auto genuine = genuineText (h);
    h.setAll (h.randomValues (random));
    const auto before = h.values();
    const char* const sequences[] = { "\xc0\x80", "\xc1\xbf", "\xe0\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                      "\xf8\x88\x80\x80\x80", "\x80", "\xbf\xbf", "\xc3", "\xe2\x82", "\xff\xfe" };

    for (const auto* bad : sequences)
        for (int repeat = 1; repeat <= 64; repeat *= 4)
        {
            const auto text = genuine.replace ("format=\"2\"", "format=\"2\" note=\"@\"");
            auto block = StateBlobFuzzer::blockFromText (text);
            juce::MemoryOutputStream spliced;
            const auto* bytes = static_cast<const char*> (block.getData());
            const auto at = (size_t) (8 + text.indexOf ("@"));
            spliced.write (bytes, at);

            for (int r = 0; r < repeat; ++r)
                spliced.write (bad, std::strlen (bad));

            spliced.write (bytes + at + 1, block.getSize() - at - 1);
            auto damaged = spliced.getMemoryBlock();
            const auto length = (juce::uint32) (damaged.getSize() - 9);
            std::memcpy (static_cast<char*> (damaged.getData()) + 4, &length, 4);

            h.setState (damaged);
            EXPECT_EQ (h.values(), before) << "sequence " << juce::String::toHexString (bad, (int) std::strlen (bad));
        }
}

// A saved value that is not a number ("nan", also written as a character
// reference) would leave the parameter NaN: its parameter takes its default,
// as when the value is missing, and every other value loads.
TEST (StateFuzz, ValueThatIsNotANumberLoadsTheDefault)
{
    ProcessorHarness h;
    juce::Random random (7);
    h.setAll (h.randomValues (random));
    const auto genuine = genuineText (h);
    const auto loaded = h.values();
    const auto elements = paramElements (genuine);
    ASSERT_EQ (elements.size(), h.parameters().size());

    for (const char* notANumber : { "nan", "-NaN", "&#x6e;an" })
        for (const auto& element : elements)
        {
            const auto id = element.fromFirstOccurrenceOf ("id=\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
            const auto value = element.fromFirstOccurrenceOf ("value=\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
            const auto damaged = genuine.replace (element, element.replace ("value=\"" + value + "\"", "value=\"" + juce::String (notANumber) + "\""));
            h.setAll (h.randomValues (random));
            h.setState (StateBlobFuzzer::blockFromText (damaged));

            const int index = h.indexOf (id);
            ASSERT_GE (index, 0) << id;
            const auto values = h.values();

            for (int p = 0; p < (int) values.size(); ++p)
                EXPECT_EQ (values[(size_t) p], p == index ? h.parameters()[p]->getDefaultValue() : loaded[(size_t) p])
                    << notANumber << " for " << id << ", parameter " << p;
        }
}

// An entry that names two parameters (a repeated id attribute, as a flipped
// bit can make) or a repeated entry must not tie two parameters to one node:
// what loads is what the next save writes, and that save loads to the same
// values and saves to the same bytes.
TEST (StateFuzz, DamagedEntriesNeverDropAParameterFromTheNextSave)
{
    ProcessorHarness h;
    juce::Random random (8);
    h.setAll (h.randomValues (random));
    const auto genuine = genuineText (h);
    const auto elements = paramElements (genuine);
    ASSERT_GE (elements.size(), 3);

    for (int k = 0; k + 1 < elements.size(); ++k)
    {
        const auto first = elements[k], second = elements[k + 1];
        const auto firstId = first.fromFirstOccurrenceOf ("id=\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
        const juce::String damagedTexts[] = {
            genuine.replace (first + second, second.replace ("<PARAM ", "<PARAM id=\"" + firstId + "\" ")),
            genuine.replace (first, first + second),
            genuine.replace (first, "<PARAM/>" + first.replace ("value=", "valeur=")),
        };

        for (const auto& damaged : damagedTexts)
        {
            h.setAll (h.randomValues (random));
            h.setState (StateBlobFuzzer::blockFromText (damaged));
            const auto loaded = h.values();
            const auto saved = h.state();
            h.setAll (h.randomValues (random));
            h.setState (saved);
            EXPECT_EQ (h.values(), loaded) << damaged;
            EXPECT_EQ (h.state(), saved) << damaged;
        }
    }
}
