#include "core/PresetXmlSerializer.h"

#include "core/ZPedals.h"

#include <algorithm>
#include <cstring>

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
            const auto tree = juce::ValueTree::fromXml (*child);

            if (tree.isValid() && tree.hasType (parametersNodeId))
                parameters.replaceState (tree);

            break;
        }
    }

    return ReadResult::parsed;
}
