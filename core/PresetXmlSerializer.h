#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// The saved state: JUCE's binary XML wrapper ("VC2!", text length, one-line
// UTF-8 XML, a zero byte) around <ZPedalsState format="2" version="...">
// holding the parameter tree.
class PresetXmlSerializer
{
public:
    static const juce::Identifier rootNodeId;
    static const juce::Identifier parametersNodeId;
    static const juce::Identifier versionPropId;
    static const juce::Identifier formatPropId;

    static constexpr juce::uint32 magicNumber = 0x21324356;

    // Bounds on what the reader will parse. A genuine state is a few hundred
    // bytes and three elements deep; JUCE's parser recurses per element, so
    // unbounded markup from a hostile host file could exhaust the stack.
    static constexpr int maxTextBytes = 1 << 20;
    static constexpr int maxMarkupOpenings = 256;

    static void write (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destData);

    enum class ReadResult
    {
        rejected, // not a state block, or text that does not parse: nothing may change
        parsed    // a document was read; the tree may or may not have been replaced
    };

    static ReadResult read (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes);

    // The XML text a block carries, or nothing when the block fails the
    // header checks or the bounds above.
    static std::optional<juce::String> extractText (const void* data, int sizeInBytes);
};
