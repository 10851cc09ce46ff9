/*
 * Tests how the processor saves and restores its state block: magic number, 32-bit length, XML
 * text and a trailing zero byte. makeBlock builds such blocks with a chosen length, magic and
 * trailing byte, so each restore check can be triggered on its own. documentWith builds a
 * one-parameter document with a chosen root, child and root attributes. The tests check the saved
 * layout and parameter ids for both product variants, a full save-and-load round trip, and levels
 * that apply without a ramp. A table of unusual blocks records whether the tree was replaced and
 * whether the mirrors were re-read.
 */
#include "core/PresetXmlSerializer.h"
#include "tests/core/ProcessorFixture.h"

#include <cstring>
#include <set>
#include <string>

using TestProduct::Variant;

namespace
{
// A state block around xml: magic, length, text, optional zero byte.
juce::MemoryBlock makeBlock (const std::string& xml, std::optional<juce::int32> length = std::nullopt,
                             bool trailingZero = true, juce::uint32 magic = PresetXmlSerializer::magicNumber)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    // Defaults to the text size without the trailing zero; overriding it lets a block claim a
    // zero, negative or oversized length.
    out.writeInt (length.value_or ((juce::int32) xml.size()));
    out.write (xml.data(), xml.size());

    if (trailingZero)
        out.writeByte (0);

    return out.getMemoryBlock();
}

// The default attributes match the header the processor writes, as BlockLayoutAndText checks.
std::string documentWith (const std::string& root, const std::string& child, const std::string& rootAttributes = " format=\"2\" version=\"1.3.1\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + rootAttributes + "><" + child
           + "><PARAM id=\"pslider0\" value=\"0.9\"/></" + child + "></" + root + ">";
}

// Sets pslider0 to 0.9 under ZPedalsState/Parameters, the shape a restore accepts.
const std::string goodDocument = documentWith ("ZPedalsState", "Parameters");

// Reads the length from bytes 4 to 7 in native byte order and returns that many bytes from offset
// 8; the block must hold them.
std::string textOf (const juce::MemoryBlock& block)
{
    juce::uint32 length;
    std::memcpy (&length, static_cast<const char*> (block.getData()) + 4, 4);
    return std::string (static_cast<const char*> (block.getData()) + 8, length);
}
} // namespace

TEST (SavedState, BlockLayoutAndText)
{
    for (auto variant : { Variant::pedalWithButton, Variant::withCoreProcessor })
    {
        ProcessorFixture f (variant);
        juce::MemoryBlock block;
        // If the state were appended, bytes 0 to 3 would still read "stal" and the magic check
        // would fail.
        block.append ("stale contents to be replaced", 29);
        f.proc().getStateInformation (block);

        const auto* bytes = static_cast<const char*> (block.getData());
        // More than 9 bytes means at least one byte of text, so the fixed-offset reads below stay
        // in range.
        ASSERT_GT (block.getSize(), 9u);
        EXPECT_EQ (std::string (bytes, 4), "VC2!");
        juce::uint32 length;
        std::memcpy (&length, bytes + 4, 4);
        // 4 magic + 4 length + text + 1 zero: 100 bytes of text make a 109-byte block.
        EXPECT_EQ (length + 9, block.getSize());
        EXPECT_EQ (bytes[block.getSize() - 1], 0);

        const auto text = textOf (block);
        EXPECT_EQ (text.find ('\0'), std::string::npos);
        EXPECT_EQ (text.find ('\n'), std::string::npos);
        EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> "
                               "<ZPedalsState format=\"2\" version=\"1.3.1\"><Parameters><PARAM ", 0), 0u)
            << text;
        // 28 is the length of the closing tags "</Parameters>" (13) and "</ZPedalsState>" (15).
        EXPECT_EQ (text.substr (text.size() - 28), "</Parameters></ZPedalsState>");

        const auto xml = juce::parseXML (juce::String (text));
        ASSERT_NE (xml, nullptr);
        std::set<juce::String> ids;

        for (auto* param : xml->getChildByName ("Parameters")->getChildIterator())
        {
            EXPECT_EQ (param->getTagName(), "PARAM");
            ids.insert (param->getStringAttribute ("id"));
        }

        // Both variants save the levels, bypass and four sliders; the button variant adds a fifth
        // slider and the button.
        std::set<juce::String> expected { "inlevel", "outlevel", "pbypass", "pslider0", "pslider1", "pslider2", "pslider3" };

        if (variant == Variant::pedalWithButton)
            expected.insert ({ "pslider4", "pbutton0" });

        EXPECT_EQ (ids, expected);
    }
}

TEST (SavedState, RoundTripRestoresParametersAndMirrors)
{
    juce::MemoryBlock block;
    {
        // Scoped, so this processor is gone before the second fixture reselects the product and
        // rebuilds its pedals.
        ProcessorFixture f;
        const std::pair<const char*, float> values[] = {
            { "inlevel", 0.2f }, { "outlevel", 0.9f }, { "pbypass", 1.0f }, { "pslider0", 0.1f }, { "pslider1", 0.3f },
            { "pslider2", 0.55f }, { "pslider3", 0.7f }, { "pslider4", 1.0f }, { "pbutton0", 1.0f },
        };

        for (const auto& [id, value] : values)
            f.setParameter (id, value);

        f.proc().getStateInformation (block);
    }

    ProcessorFixture f;
    f.process (2, 8, 1.0f); // applied levels now at the defaults
    f.proc().setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_FLOAT_EQ (f.parameterValue ("inlevel"), 0.2f);
    EXPECT_FLOAT_EQ (f.parameterValue ("outlevel"), 0.9f);
    EXPECT_EQ (f.parameterValue ("pbypass"), 1.0f);
    EXPECT_FLOAT_EQ (f.parameterValue ("pslider2"), 0.55f);
    EXPECT_EQ (f.parameterValue ("pbutton0"), 1.0f);

    // Bypassed now: the pedal is skipped, and the loaded levels apply at once, without a ramp.
    const auto out = f.process (2, 8, 1.0f);
    // The one call comes from the process before the load; the bypassed block skips the pedal.
    EXPECT_EQ (f.pedal (0).processCalls, 1);

    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ (out.getSample (0, i), 1.5f * 0.2f * 2.6666667f * 0.9f);

    f.setParameter ("pbypass", 0.0f);
    f.process (2, 8, 1.0f);
    // After un-bypassing, the pedal receives the loaded slider and button values, so the load
    // updated the mirrors.
    EXPECT_FLOAT_EQ (f.pedal (0).lastSliders[0], 0.1f);
    EXPECT_FLOAT_EQ (f.pedal (0).lastSliders[4], 1.0f);
    EXPECT_TRUE (f.pedal (0).lastButton);
}

TEST (SavedState, LoadedLevelsApplyWithoutRamp)
{
    ProcessorFixture f;
    f.process (2, 4, 1.0f);
    // No XML declaration, format or version, and only inlevel, set to its maximum.
    const std::string doc = "<ZPedalsState><Parameters><PARAM id=\"inlevel\" value=\"1\"/></Parameters></ZPedalsState>";
    const auto block = makeBlock (doc);
    f.proc().setStateInformation (block.getData(), (int) block.getSize());

    f.process (2, 4, 1.0f);
    // Already at the final level on the first sample, not ramping from the earlier value.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (f.pedal (0).received[i], 1.5f);
}

TEST (SavedState, ChecksDecideWhatChanges)
{
    std::string deep;
    // 100000 nested <a> openings, never closed.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";

    // An entity that refers to itself twice, used inside Parameters.
    const std::string doctypeDocument =
        "<?xml version=\"1.0\"?><!DOCTYPE z [<!ENTITY e \"&e;&e;\">]>"
        "<ZPedalsState><Parameters><PARAM id=\"pslider0\" value=\"0.9\"/>&e;</Parameters></ZPedalsState>";

    // Cut inside the open elements: the text left is not well-formed.
    std::string withZero = goodDocument;
    withZero[withZero.find ("<PARAM")] = '\0';

    std::string padded = goodDocument;
    // The text then exceeds maxTextBytes by the length of the document itself.
    padded.insert (padded.find ("<Parameters>"), (size_t) PresetXmlSerializer::maxTextBytes, ' ');

    std::string manyElements = "<ZPedalsState><Parameters><PARAM id=\"pslider0\" value=\"0.9\"/>";
    // The document also opens ZPedalsState, Parameters and PARAM, so its openings exceed
    // maxMarkupOpenings by three.
    for (int i = 0; i < PresetXmlSerializer::maxMarkupOpenings; ++i)
        manyElements += "<x/>";
    manyElements += "</Parameters></ZPedalsState>";

    // treeReplaced: the tree took the document's values; mirrorsReRead: the mirrors were refreshed
    // from the tree.
    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
        bool treeReplaced;
        bool mirrorsReRead;
    };

    const auto good = makeBlock (goodDocument);
    // A wrong root or child name leaves the tree alone but still re-reads the mirrors. Header,
    // text, nesting, declaration and size failures change neither. Root case, missing attributes,
    // stray text and an oversized length are all accepted.
    const Case cases[] = {
        { "valid", good, true, true },
        { "eight bytes", juce::MemoryBlock (good.getData(), 8), false, false },
        { "wrong magic", makeBlock (goodDocument, std::nullopt, true, 0x21324357), false, false },
        { "length zero", makeBlock (goodDocument, 0), false, false },
        { "length negative", makeBlock (goodDocument, -5), false, false },
        { "length past the data", makeBlock (goodDocument, 0x7fffffff), true, true },
        { "no trailing zero", makeBlock (goodDocument, std::nullopt, false), true, true },
        { "empty text", makeBlock (std::string (1, '\0') + goodDocument), false, false },
        { "zero inside the text", makeBlock (withZero), false, false },
        { "not well-formed", makeBlock ("<ZPedalsState><Parameters>"), false, false },
        { "root in other case", makeBlock (documentWith ("zpedalsSTATE", "Parameters")), true, true },
        { "no format or version", makeBlock (documentWith ("ZPedalsState", "Parameters", "")), true, true },
        { "other format and version", makeBlock (documentWith ("ZPedalsState", "Parameters", " format=\"9\" version=\"0.1\"")), true, true },
        { "other root", makeBlock (documentWith ("OtherState", "Parameters")), false, true },
        { "child in other case", makeBlock (documentWith ("ZPedalsState", "parameters")), false, true },
        { "no parameters child", makeBlock (documentWith ("ZPedalsState", "Settings")), false, true },
        { "text inside parameters", makeBlock ("<ZPedalsState><Parameters>hi<PARAM id=\"pslider0\" value=\"0.9\"/><q><r/></q></Parameters></ZPedalsState>"), true, true },
        { "deep nesting", makeBlock (deep), false, false },
        { "document type declaration", makeBlock (doctypeDocument), false, false },
        { "text beyond the size bound", makeBlock (padded), false, false },
        { "markup beyond the element bound", makeBlock (manyElements), false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorFixture f;
        f.setParameter ("inlevel", 0.2f);          // a document without it resets it to its default
        f.proc().parameterChanged ("pslider2", 0.125f); // mirror only: a re-read puts back the tree's 0.5

        f.proc().setStateInformation (c.block.getData(), (int) c.block.getSize());

        // pslider0 gets 0.9 from the document, or stays at its default 0.5.
        EXPECT_FLOAT_EQ (f.parameterValue ("pslider0"), c.treeReplaced ? 0.9f : 0.5f);
        // None of the documents sets inlevel, so a replacement returns it to 0.5.
        EXPECT_FLOAT_EQ (f.parameterValue ("inlevel"), c.treeReplaced ? 0.5f : 0.2f);
        f.process (2, 4, 1.0f);
        // A block is processed so the pedal reports the slider 2 mirror it was handed.
        EXPECT_EQ (f.pedal (0).lastSliders[2], c.mirrorsReRead ? 0.5f : 0.125f);
    }
}
