#include "core/PresetXmlSerializer.h"

#include "core/ZPedals.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above
// U+10FFFF, no stray or missing continuation bytes. The framework library's
// string constructor sizes its copy by decoding and then copies the raw
// bytes, so on anything else (an overlong zero, say) the two disagree and
// it writes past its allocation.
bool isStrictUtf8 (const unsigned char* text, int numBytes) noexcept
{
    int i = 0;

    while (i < numBytes)
    {
        const unsigned c = text[i];
        int extra = 0;
        unsigned low = 0x80, high = 0xbf; // allowed range of the first continuation byte

        if (c < 0x80)
        {
            ++i;
            continue;
        }

        if (c >= 0xc2 && c <= 0xdf)
            extra = 1;
        else if (c >= 0xe0 && c <= 0xef)
        {
            extra = 2;
            low = c == 0xe0 ? 0xa0 : 0x80;
            high = c == 0xed ? 0x9f : 0xbf;
        }
        else if (c >= 0xf0 && c <= 0xf4)
        {
            extra = 3;
            low = c == 0xf0 ? 0x90 : 0x80;
            high = c == 0xf4 ? 0x8f : 0xbf;
        }
        else
            return false;

        if (numBytes - i - 1 < extra)
            return false;

        for (int k = 1; k <= extra; ++k)
        {
            const unsigned next = text[i + k];

            if (next < (k == 1 ? low : 0x80u) || next > (k == 1 ? high : 0xbfu))
                return false;
        }

        i += extra + 1;
    }

    return true;
}

const juce::Identifier idPropId ("id");
const juce::Identifier valuePropId ("value");
const juce::Identifier paramNodeId ("PARAM");

// The tree the parameters take, rebuilt from what a document holds: one
// entry per parameter of this processor, each with its id and a value the
// parameter can hold. A genuine state passes unchanged. A damaged one could
// otherwise tie two parameters to one node (a repeated id attribute, a
// repeated entry), which drops a parameter from the next save, or load a
// value that no parameter can hold ("nan", 1e30, 0.7 for a switch), which
// the next save writes differently. Here a later entry for an id replaces
// an earlier one, as the framework library reads repeated entries; a value
// outside the parameter's range or steps is brought onto it; and a parameter
// whose entry is missing or holds no number gets its default, written out.
// So what loads is exactly what the next save writes.
juce::ValueTree withKnownParameters (const juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters)
{
    juce::ValueTree known (tree.getType());

    auto entryFor = [] (const juce::String& id, const juce::var& value)
    {
        juce::ValueTree entry (paramNodeId);
        entry.setProperty (idPropId, id, nullptr);
        entry.setProperty (valuePropId, value, nullptr);
        return entry;
    };

    auto defaultOf = [&parameters] (const juce::String& id)
    {
        auto* parameter = parameters.getParameter (id);
        return juce::var ((double) parameter->convertFrom0to1 (parameter->getDefaultValue()));
    };

    // Written as the parameter tree writes a value (a float widened to
    // double), so a genuine state keeps its exact text.
    auto legalValueOf = [&parameters] (const juce::String& id, const juce::var& value)
    {
        const auto number = (float) (double) value;
        return juce::var ((double) parameters.getParameter (id)->getNormalisableRange().snapToLegalValue (number));
    };

    for (const auto& entry : tree)
    {
        const auto id = entry.getProperty (idPropId).toString();

        if (id.isEmpty() || parameters.getParameter (id) == nullptr)
            continue;

        const auto& value = entry.getProperty (valuePropId);
        const bool isNumber = entry.hasProperty (valuePropId) && ! std::isnan ((double) value);
        const auto earlier = known.getChildWithProperty (idPropId, id);

        if (earlier.isValid())
            known.removeChild (earlier, nullptr);

        known.appendChild (entryFor (id, isNumber ? legalValueOf (id, value) : defaultOf (id)), nullptr);
    }

    for (auto* parameter : parameters.processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            if (! known.getChildWithProperty (idPropId, withId->paramID).isValid())
                known.appendChild (entryFor (withId->paramID, defaultOf (withId->paramID)), nullptr);

    return known;
}
} // namespace

const juce::Identifier PresetXmlSerializer::rootNodeId ("ZPedalsState");
const juce::Identifier PresetXmlSerializer::parametersNodeId ("Parameters");
const juce::Identifier PresetXmlSerializer::versionPropId ("version");
const juce::Identifier PresetXmlSerializer::formatPropId ("format");

void PresetXmlSerializer::write (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destData)
{
    juce::XmlElement root (rootNodeId);
    root.setAttribute (formatPropId, "2");
    root.setAttribute (versionPropId, ZPedals::productVersion);

    // copyState flushes every parameter into the tree and copies it under the tree's lock.
    if (auto tree = parameters.copyState().createXml())
        root.addChildElement (tree.release());

    juce::AudioProcessor::copyXmlToBinary (root, destData);
}

std::optional<juce::String> PresetXmlSerializer::extractText (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < 9)
        return std::nullopt;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magicNumber)
        return std::nullopt;

    const auto declaredLength = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));

    if (declaredLength <= 0)
        return std::nullopt;

    // The length field is only a promise: never read past the block.
    const int available = std::min (declaredLength, sizeInBytes - 8);
    const char* text = bytes + 8;
    const auto* firstZero = static_cast<const char*> (std::memchr (text, 0, static_cast<std::size_t> (available)));
    const int textBytes = firstZero != nullptr ? static_cast<int> (firstZero - text) : available;

    if (textBytes > maxTextBytes)
        return std::nullopt;

    // Every element JUCE's parser nests costs one '<' of the text, so this
    // bounds its recursion depth.
    if (std::count (text, text + textBytes, '<') > maxMarkupOpenings)
        return std::nullopt;

    // A DTD switches on JUCE's entity expansion, which no state of ours
    // needs; refuse it rather than run it on bytes from a host file.
    static constexpr char doctype[] = "<!DOCTYPE";
    if (std::search (text, text + textBytes, doctype, doctype + sizeof (doctype) - 1) != text + textBytes)
        return std::nullopt;

    // Bytes that are not UTF-8 are no XML text.
    if (! isStrictUtf8 (reinterpret_cast<const unsigned char*> (text), textBytes))
        return std::nullopt;

    // The block need not end in a zero byte: decode a terminated copy so the
    // UTF-8 reader cannot run past the data on a truncated sequence.
    juce::HeapBlock<char> terminated (static_cast<std::size_t> (textBytes) + 1);
    std::memcpy (terminated.get(), text, static_cast<std::size_t> (textBytes));
    terminated[textBytes] = 0;
    return juce::String (juce::CharPointer_UTF8 (terminated.get()));
}

PresetXmlSerializer::ReadResult PresetXmlSerializer::read (juce::AudioProcessorValueTreeState& parameters,
                                                           const void* data, int sizeInBytes)
{
    const auto text = extractText (data, sizeInBytes);

    if (! text.has_value())
        return ReadResult::rejected;

    const auto document = juce::parseXML (*text);

    if (document == nullptr)
        return ReadResult::rejected;

    if (document->getTagName().equalsIgnoreCase (rootNodeId.toString()))
    {
        for (auto* child : document->getChildIterator())
        {
            if (! child->getTagName().equalsIgnoreCase (parametersNodeId.toString()))
                continue;

            // Only the exact type is ours: a case variant converts but would
            // not match the parameters' own state tree.
            auto tree = juce::ValueTree::fromXml (*child);

            if (tree.isValid() && tree.hasType (parametersNodeId))
                parameters.replaceState (withKnownParameters (tree, parameters));

            break;
        }
    }

    return ReadResult::parsed;
}
