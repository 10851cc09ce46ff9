/*
 * Produces damaged or hostile plug-in state blobs from one genuine state. Each blob carries its
 * kind and a flag that is true when the blob must fail to load; false leaves loading allowed. The
 * constructor takes the genuine text out of its header (magic, little-endian length, UTF-8 text)
 * and collects every self-closing PARAM element. The builders then cut, flip, relabel or rewrite
 * that text and wrap it again with blockFromText. next() picks a kind from the seeded random
 * source and make() dispatches to its builder, so the same state and seed yield the same sequence.
 * The costly deep-nesting and enormous blobs are built once per variant and kept in the cache.
 */
#include "common/StateBlobFuzzer.h"

#include <climits>
#include <cstring>
#include <iterator>

namespace
{
constexpr juce::uint32 magic = 0x21324356; // "VC2!"

// Returns the text of a blob laid out as magic, length and UTF-8 bytes; blocks under 9 bytes, with
// no text byte after the header, give an empty string.
juce::String textOf (const juce::MemoryBlock& block)
{
    if (block.getSize() < 9)
        return {};

    const auto* bytes = static_cast<const char*> (block.getData());
    // The length is read as unsigned and cast to int, so a field of 0xffffffff becomes -1 and
    // yields an empty text through the jmax below.
    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    // The read stops at whichever comes first: the stated length, the end of the block or a NUL
    // byte; a length of 1000 in a 108-byte block reads at most 100 bytes.
    const int available = juce::jmin (length, (int) block.getSize() - 8);
    return juce::String::fromUTF8 (bytes + 8, (int) ::strnlen (bytes + 8, (size_t) juce::jmax (0, available)));
}

// Overwrites bytes 4 to 7 with value in little-endian order, as the header stores it; blocks
// shorter than the header are left unchanged.
void setLengthField (juce::MemoryBlock& block, juce::uint32 value)
{
    if (block.getSize() >= 8)
    {
        const auto le = juce::ByteOrder::swapIfBigEndian (value);
        std::memcpy (static_cast<char*> (block.getData()) + 4, &le, 4);
    }
}

// Concatenates part the given number of times; zero or a negative count gives an empty string.
juce::String repeated (const juce::String& part, int times)
{
    juce::MemoryOutputStream out;

    for (int i = 0; i < times; ++i)
        out << part;

    return out.toUTF8();
}
} // namespace

// Keeps a copy of the genuine block and its text; the random source is seeded, so the blob
// sequence repeats for a given seed.
StateBlobFuzzer::StateBlobFuzzer (const juce::MemoryBlock& genuineState, int seed)
    : genuine (genuineState), genuineText (textOf (genuineState)), random (seed)
{
    // Each search resumes one character past the last match, collecting every element from
    // "<PARAM" up to and including its "/>"; the first match with no "/>" after it ends the scan.
    for (int start = genuineText.indexOf ("<PARAM"); start >= 0; start = genuineText.indexOf (start + 1, "<PARAM"))
    {
        const int end = genuineText.indexOf (start, "/>");

        if (end < 0)
            break;

        paramElements.add (genuineText.substring (start, end + 2));
    }

    // oddValues and huge index paramElements, so the genuine state must hold the root element and
    // at least one parameter.
    jassert (genuineText.contains ("<ZPedalsState") && paramElements.size() > 0);
}

// Wraps text in the header that textOf reads: magic, the byte length without the terminator, the
// UTF-8 bytes and a trailing NUL; writeInt writes little-endian.
juce::MemoryBlock StateBlobFuzzer::blockFromText (const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    const auto length = std::strlen (utf8);
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    out.writeInt ((int) length);
    out.write (utf8, length);
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Labels for test output; numKinds, or any value outside the enumerators, gives "?".
const char* StateBlobFuzzer::nameOf (Kind kind)
{
    switch (kind)
    {
        case Kind::randomBytes:   return "random bytes";
        case Kind::randomText:    return "random text";
        case Kind::truncated:     return "truncated";
        case Kind::flippedBits:   return "flipped bits";
        case Kind::lengthField:   return "length field";
        case Kind::wrongRoot:     return "wrong root";
        case Kind::deepNesting:   return "deep nesting";
        case Kind::enormous:      return "enormous";
        case Kind::oddValues:     return "odd values";
        case Kind::hostileMarkup: return "hostile markup";
        case Kind::numKinds:      break;
    }

    return "?";
}

StateBlobFuzzer::Blob StateBlobFuzzer::next()
{
    // Enormous blobs cost a millisecond or more to build and read: one in 250.
    if (++counter % 250 == 0)
        return make (Kind::enormous);

    // nextInt (numKinds) draws 0 to numKinds - 1, so numKinds itself never comes up.
    auto kind = (Kind) random.nextInt ((int) Kind::numKinds);

    // Enormous blobs come only from the counter; a random draw of that kind becomes flippedBits,
    // which is therefore drawn twice as often as each other kind.
    if (kind == Kind::enormous)
        kind = Kind::flippedBits;

    return make (kind);
}

// Dispatches to the builder for kind; numKinds falls back to random bytes.
StateBlobFuzzer::Blob StateBlobFuzzer::make (Kind kind)
{
    switch (kind)
    {
        case Kind::randomBytes:   return randomBytes();
        case Kind::randomText:    return randomText();
        case Kind::truncated:     return truncated();
        case Kind::flippedBits:   return flippedBits();
        case Kind::lengthField:   return lengthField();
        case Kind::wrongRoot:     return wrongRoot();
        case Kind::deepNesting:   return deepNesting();
        case Kind::enormous:      return enormous();
        case Kind::oddValues:     return oddValues();
        case Kind::hostileMarkup: return hostileMarkup();
        case Kind::numKinds:      break;
    }

    return randomBytes();
}

StateBlobFuzzer::Blob StateBlobFuzzer::randomBytes()
{
    // The size is below 4096 one time in ten and below 64 otherwise, and it may be 0.
    const int size = random.nextInt (random.nextInt (10) == 0 ? 4096 : 64);
    juce::MemoryBlock bytes ((size_t) size);
    random.fillBitsRandomly (bytes.getData(), bytes.getSize());

    // Flipping the low bit of the first byte keeps any blob from starting with the real magic, so
    // every one of these must be refused.
    if (size >= 4 && juce::ByteOrder::littleEndianInt (bytes.getData()) == magic)
        static_cast<char*> (bytes.getData())[0] ^= 1;

    return { Kind::randomBytes, std::move (bytes), true };
}

StateBlobFuzzer::Blob StateBlobFuzzer::randomText()
{
    static constexpr char alphabet[] = "<>/=\"' ?!-PZaex\n&;#";
    const int size = random.nextInt (512);
    const bool xmlish = random.nextBool();
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    // The length field is the true size half the time and any int otherwise, negative values
    // included.
    out.writeInt (random.nextBool() ? size : random.nextInt());

    // sizeof (alphabet) - 1 leaves out the string's terminating NUL.
    for (int i = 0; i < size; ++i)
        out.writeByte (xmlish ? alphabet[random.nextInt ((int) sizeof (alphabet) - 1)] : (char) random.nextInt (256));

    return { Kind::randomText, out.getMemoryBlock(), true };
}

bool StateBlobFuzzer::cutTextMayLoad (int keptBytes) const
{
    // The framework library's parser takes any "</" for the closing tag it
    // expects, even without its name and '>', and then closes every open
    // element: a text cut after the last parameter and the "</" that follows
    // it still holds the whole state. A cut anywhere before leaves an element
    // or a value unfinished.
    return keptBytes >= genuineText.lastIndexOf ("</Parameters>") + 2;
}

StateBlobFuzzer::Blob StateBlobFuzzer::truncated()
{
    // Shorter than the header and the whole text: at least the text's last
    // character is lost.
    const int textEnd = 8 + genuineText.getNumBytesAsUTF8();
    // size lies in [0, textEnd), so the copy holds part of the header or the text and never the
    // last text byte or the terminator.
    const int size = random.nextInt (textEnd);
    juce::MemoryBlock bytes (genuine.getData(), (size_t) size);

    // Half the time the header's length is set to the bytes actually kept, so the reader sees a
    // consistent but shorter text; a cut inside the header stores 0.
    if (random.nextBool())
        setLengthField (bytes, (juce::uint32) juce::jmax (0, size - 8));

    // For example, if "</Parameters>" starts at text offset 500, keeping 502 or more text bytes
    // may load; any shorter cut, including one inside the header, must be refused.
    return { Kind::truncated, std::move (bytes), ! cutTextMayLoad (size - 8) };
}

// Copies the genuine block and flips one to eight random bits, one bit per chosen byte; the same
// byte may be chosen again.
StateBlobFuzzer::Blob StateBlobFuzzer::flippedBits()
{
    juce::MemoryBlock bytes (genuine);
    auto* data = static_cast<unsigned char*> (bytes.getData());
    const int flips = 1 + random.nextInt (8);
    bool magicHit = false;

    for (int i = 0; i < flips; ++i)
    {
        const int position = random.nextInt ((int) bytes.getSize());
        data[position] ^= (unsigned char) (1u << random.nextInt (8));
        // Only a flip among the first four bytes, the magic, makes the blob certainly invalid;
        // flips elsewhere may still parse.
        magicHit = magicHit || position < 4;
    }

    return { Kind::flippedBits, std::move (bytes), magicHit };
}

StateBlobFuzzer::Blob StateBlobFuzzer::lengthField()
{
    const int textLength = genuineText.getNumBytesAsUTF8();
    // The candidates are zero, values that turn negative once read as int32, the largest positive
    // int, lengths past the text, and cuts of one byte or of half the text.
    const juce::uint32 choices[] = { 0u, 0xffffffffu, 0x80000000u, 0x7fffffffu, 0x80000001u,
                                     (juce::uint32) textLength + 1, (juce::uint32) textLength + 100000,
                                     1u, (juce::uint32) textLength - 1, (juce::uint32) textLength / 2 };
    const auto value = choices[random.nextInt ((int) std::size (choices))];
    juce::MemoryBlock bytes (genuine);
    setLengthField (bytes, value);

    // A length of at least the text reads the whole text (the block ends the
    // read); anything shorter cuts it, and 0 or less is no state at all.
    const auto length = (juce::int32) value;
    // For example, 0x80000000 reads as a negative int32 and must be refused, while textLength + 1
    // is clamped to textLength, keeps the whole text and may load.
    return { Kind::lengthField, std::move (bytes), length <= 0 || ! cutTextMayLoad (juce::jmin (length, textLength)) };
}

// Near-miss element names: truncated, extended, prefixed or borrowed from other parts of the
// state.
juce::String StateBlobFuzzer::randomName()
{
    static const char* const names[] = { "ZPedalsStat", "ZPedalsStateX", "ZPedals", "Parameters", "PARAM",
                                         "VST3PluginState", "state", "Z", "ZPedals-State", "_ZPedalsState" };
    return names[random.nextInt ((int) std::size (names))];
}

// Cases 0 to 4 break the structure and must be refused: the root renamed in every occurrence, the
// Parameters name recased or renamed, an extra Outer level around Parameters, or the root stripped
// so only its content remains.
StateBlobFuzzer::Blob StateBlobFuzzer::wrongRoot()
{
    auto text = genuineText;

    switch (random.nextInt (6))
    {
        case 0:  text = text.replace ("ZPedalsState", randomName()); break;
        case 1:  text = text.replace ("Parameters", random.nextBool() ? "parameters" : "PARAMETERS"); break;
        case 2:  text = text.replace ("Parameters", randomName() + "s"); break;
        case 3:  text = text.replace ("<Parameters>", "<Outer><Parameters>").replace ("</Parameters>", "</Parameters></Outer>"); break;
        case 4:  text = text.fromFirstOccurrenceOf ("<ZPedalsState", false, false).fromFirstOccurrenceOf (">", false, false)
                            .upToLastOccurrenceOf ("</ZPedalsState>", false, false); break;
        default:
            // The letter case of the root does not matter: this one loads.
            return { Kind::wrongRoot, blockFromText (text.replace ("ZPedalsState", "zpedalsSTATE")), false };
    }

    return { Kind::wrongRoot, blockFromText (text), true };
}

// Builds a blob the first time its slot is asked for and returns a copy of it afterwards;
// deepNesting uses slots 0 to 7 and enormous uses slots 8 to 10.
StateBlobFuzzer::Blob StateBlobFuzzer::cached (int slot, const std::function<Blob()>& build)
{
    auto& entry = cache[slot];

    if (entry == nullptr)
        entry = std::make_unique<Blob> (build());

    return *entry;
}

StateBlobFuzzer::Blob StateBlobFuzzer::deepNesting()
{
    static constexpr int depths[] = { 100, 300, 5000, 100000 };
    const int choice = random.nextInt ((int) std::size (depths));
    const bool closed = random.nextBool();
    // The slot is choice * 2, plus one when closed, so depth 5000 unclosed takes slot 4 and closed
    // takes slot 5.
    return cached (choice * 2 + (closed ? 1 : 0), [this, depth = depths[choice], closed] { return nested (depth, closed); });
}

StateBlobFuzzer::Blob StateBlobFuzzer::nested (int depth, bool closed) const
{
    // Takes the Parameters element with both its tags, from the first opening tag to the last
    // closing one.
    const auto parameters = genuineText.fromFirstOccurrenceOf ("<Parameters>", true, false)
                                .upToLastOccurrenceOf ("</Parameters>", true, false);
    const auto nest = repeated ("<n>", depth) + (closed ? repeated ("</n>", depth) : juce::String());
    // The nest goes before the parameters inside a root with no attributes, so when unclosed the
    // parameters sit below depth levels of open elements.
    const auto text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <ZPedalsState>" + nest + parameters + "</ZPedalsState>";

    // Unclosed elements are no document; closed ones are well-formed, and a
    // reader may take the parameters from them or refuse the whole block.
    return { Kind::deepNesting, blockFromText (text), ! closed };
}

StateBlobFuzzer::Blob StateBlobFuzzer::enormous()
{
    // Slots 8, 9 and 10 hold the three enormous variants, one per choice.
    const int choice = random.nextInt (3);
    return cached (8 + choice, [this, choice] { return huge (choice); });
}

StateBlobFuzzer::Blob StateBlobFuzzer::huge (int choice) const
{
    switch (choice)
    {
        case 0:
        {
            // More text than any state holds.
            const auto text = genuineText.replace ("<ZPedalsState ", "<ZPedalsState pad=\"" + repeated ("x", 1200000) + "\" ");
            return { Kind::enormous, blockFromText (text), false };
        }
        case 1:
        {
            // The same padding of the root, at 900000 characters instead of 1200000.
            const auto text = genuineText.replace ("<ZPedalsState ", "<ZPedalsState pad=\"" + repeated ("y", 900000) + "\" ");
            return { Kind::enormous, blockFromText (text), false };
        }
        default:
        {
            // Far more elements than any state.
            const auto text = genuineText.replace ("<Parameters>", "<Parameters>" + repeated (paramElements[0], 100000));
            return { Kind::enormous, blockFromText (text), false };
        }
    }
}

// Rewrites the quoted value of one parameter element: for <PARAM value="0.5"/> and "7", before
// ends with value=" and after starts at the closing quote, giving <PARAM value="7"/>.
juce::String StateBlobFuzzer::withValue (int paramIndex, const juce::String& value) const
{
    const auto& element = paramElements[paramIndex];
    const auto before = element.upToFirstOccurrenceOf ("value=\"", true, false);
    const auto after = element.fromFirstOccurrenceOf ("value=\"", false, false).fromFirstOccurrenceOf ("\"", true, false);
    return before + value + after;
}

StateBlobFuzzer::Blob StateBlobFuzzer::oddValues()
{
    static const char* const values[] = { "nan", "NaN", "-nan", "inf", "-inf", "INF", "1e30", "-1e30", "1e400",
                                          "-5", "7", "", "abc", "0x1p3", "1e-45", " 0.25 ", "0.5.5", "--1",
                                          "3.4028235e38", "&#x6e;an" };
    auto text = genuineText;
    // One to three edits, each on a randomly chosen parameter element; the same element may be
    // picked again.
    const int changes = 1 + random.nextInt (3);

    for (int c = 0; c < changes; ++c)
    {
        const int index = random.nextInt (paramElements.size());
        const auto& element = paramElements[index];

        // Half the edits put an odd value in place, one in six renames the value attribute, one in
        // six adds a copy with an altered id, and the rest add a second element with the same id
        // and the value 0.123.
        switch (random.nextInt (6))
        {
            case 0: case 1: case 2:
                text = text.replace (element, withValue (index, values[random.nextInt ((int) std::size (values))]));
                break;
            case 3: text = text.replace (element, element.replace ("value=", "valeur=")); break;
            case 4: text = text.replace (element, element + element.replace ("id=\"", "id=\"x")); break;
            default: text = text.replace (element, element + withValue (index, "0.123")); break;
        }
    }

    return { Kind::oddValues, blockFromText (text), false };
}

StateBlobFuzzer::Blob StateBlobFuzzer::hostileMarkup()
{
    // body is the text after the XML declaration, so each case can put its own prologue in front
    // of it.
    const auto body = genuineText.fromFirstOccurrenceOf ("?>", false, false);
    const auto declaration = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

    switch (random.nextInt (6))
    {
        case 0:
        {
            // Entity expansion bomb.
            juce::String dtd ("<!DOCTYPE ZPedalsState [<!ENTITY a \"aaaaaaaaaa\">");

            // Entities b to j each hold ten references to the one before, so j expands to 10^10
            // characters, starting from the 10 characters of a.
            for (int i = 1; i < 10; ++i)
                dtd << "<!ENTITY " << juce::String::charToString ((juce::juce_wchar) ('a' + i)) << " \""
                    << repeated ("&" + juce::String::charToString ((juce::juce_wchar) ('a' + i - 1)) + ";", 10) << "\">";

            dtd << "]>";
            // The format attribute's value becomes a reference to j, the only use of the entities,
            // and this blob must be refused.
            return { Kind::hostileMarkup, blockFromText (declaration + dtd + body.replace ("format=\"2\"", "format=\"&j;\"")), true };
        }
        case 1:
            // A document type declaration that points at an external file; loading is still
            // allowed.
            return { Kind::hostileMarkup,
                     blockFromText (declaration + "<!DOCTYPE ZPedalsState SYSTEM \"file:///etc/passwd\">" + body), false };
        case 2:
            // A comment, a processing instruction and a CDATA section placed before Parameters,
            // all legal markup.
            return { Kind::hostileMarkup,
                     blockFromText (genuineText.replace ("<Parameters>", "<!-- note --><?pi data?><![CDATA[<x>]]><Parameters>")), false };
        case 3:
        {
            // Bytes that are not UTF-8 inside an attribute value.
            auto block = blockFromText (genuineText);
            auto* data = static_cast<unsigned char*> (block.getData());
            // The 8-byte header plus the offset of the first version=" plus its 9 characters
            // points at the first byte of that value.
            const int at = genuineText.indexOf ("version=\"") + 8 + 9;
            // 0xc3 opens a two-byte UTF-8 sequence and 0x28 is no continuation byte, so the pair
            // is invalid UTF-8.
            data[at] = 0xc3;
            data[at + 1] = 0x28;
            return { Kind::hostileMarkup, std::move (block), false };
        }
        case 4:
            // Every double quote becomes a single quote, which XML also accepts around attribute
            // values.
            return { Kind::hostileMarkup, blockFromText (genuineText.replace ("\"", "'")), false };
        default:
            // Two documents back to back: the first one loads, the rest is ignored.
            return { Kind::hostileMarkup, blockFromText (genuineText + body), false };
    }
}
