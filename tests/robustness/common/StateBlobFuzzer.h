#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <memory>

// Damaged and hostile state blocks made from one genuine state block, as a
// host might hand them over from a corrupted project, a truncated file or a
// crafted preset. The same seed gives the same blobs.
class StateBlobFuzzer
{
public:
    enum class Kind
    {
        randomBytes,      // noise of any length, no header
        randomText,       // a valid header over random bytes
        truncated,        // a genuine block cut short
        flippedBits,      // a genuine block with a few bits flipped
        lengthField,      // a genuine block with a bogus length field
        wrongRoot,        // well-formed XML under another root or child name
        deepNesting,      // elements nested far deeper than any state
        enormous,         // text beyond what the reader accepts, or close to it
        oddValues,        // the right structure with values that are not numbers in 0..1
        hostileMarkup,    // DTDs, entities, processing instructions, broken UTF-8
        numKinds
    };

    struct Blob
    {
        Kind kind;
        juce::MemoryBlock bytes;
        // True when no reader may take anything from the blob, so every
        // parameter must keep its value. False when the blob may (or must)
        // carry parameter values.
        bool mustBeRejected;
    };

    StateBlobFuzzer (const juce::MemoryBlock& genuineState, int seed);

    Blob next();

    static const char* nameOf (Kind kind);

    // The binary wrapper around a text ("VC2!", length, UTF-8, a zero byte).
    static juce::MemoryBlock blockFromText (const juce::String& text);

private:
    Blob make (Kind kind);
    Blob randomBytes();
    Blob randomText();
    Blob truncated();
    Blob flippedBits();
    Blob lengthField();
    Blob wrongRoot();
    Blob deepNesting();
    Blob enormous();
    Blob oddValues();
    Blob hostileMarkup();

    // Big blobs are built once and handed out again.
    Blob cached (int slot, const std::function<Blob()>& build);
    Blob nested (int depth, bool closed) const;
    Blob huge (int choice) const;
    bool cutTextMayLoad (int keptBytes) const;
    juce::String randomName();
    juce::String withValue (int paramIndex, const juce::String& value) const;

    juce::MemoryBlock genuine;
    juce::String genuineText;
    juce::StringArray paramElements;  // the <PARAM .../> elements of the genuine text
    juce::Random random;
    int counter = 0;
    std::array<std::unique_ptr<Blob>, 11> cache;
};
