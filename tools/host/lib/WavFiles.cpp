/*
 * Loads and saves whole audio clips through JUCE's format classes and converts buffers between
 * sample rates. readAudioFile fills an AudioClip's buffer and rate from any basic format the
 * manager recognises, and writeWavFile writes a clip back as WAV. resample builds a new buffer at
 * the target rate, one channel at a time. The file functions report errors as false plus a
 * message.
 */
#include "WavFiles.h"

#include <cmath>

namespace zpedals::host
{
bool readAudioFile (const juce::File& file, AudioClip& clip, juce::String& error)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
    {
        error = "cannot read audio file: " + file.getFullPathName();
        return false;
    }

    // The file's 64-bit length is narrowed to int, the type AudioBuffer sizes use.
    const auto length = (int) reader->lengthInSamples;
    clip.samples.setSize ((int) reader->numChannels, length);
    clip.sampleRate = reader->sampleRate;

    if (! reader->read (&clip.samples, 0, length, 0, true, true))
    {
        error = "cannot read the samples of " + file.getFullPathName();
        return false;
    }

    return true;
}

bool writeWavFile (const juce::File& file, const AudioClip& clip, juce::String& error, bool floatingPoint)
{
    // Output streams opened on an existing file append to it, so the file is deleted first.
    file.deleteFile();
    auto stream = file.createOutputStream();

    if (stream == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), clip.sampleRate,
                                                                          (unsigned int) clip.samples.getNumChannels(),
                                                                          floatingPoint ? 32 : 24, {}, 0));
    if (writer == nullptr)
    {
        error = "no WAV writer for " + juce::String (clip.samples.getNumChannels()) + " channels at "
              + juce::String (clip.sampleRate) + " Hz";
        return false;
    }

    // Ownership passes only once the writer exists; on the failure path above, the unique_ptr
    // still deletes the stream.
    stream.release(); // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (clip.samples, 0, clip.samples.getNumSamples()))
    {
        error = "cannot write the samples of " + file.getFullPathName();
        return false;
    }

    return true;
}

juce::AudioBuffer<float> resample (const juce::AudioBuffer<float>& input, double fromRate, double toRate)
{
    // Equal rates or an empty input return a copy of the input unchanged.
    if (fromRate == toRate || input.getNumSamples() == 0)
        return input;

    const double ratio = fromRate / toRate; // input samples per output sample
    // The output length rounds down; 44100 samples going from 44100 Hz to 48000 Hz give ratio
    // 0.91875 and 48000 output samples.
    const int outLength = (int) std::floor (input.getNumSamples() / ratio);
    juce::AudioBuffer<float> output (input.getNumChannels(), outLength);

    // Pad the input so the interpolator's look-ahead never reads past it.
    const int padding = 256;
    // One scratch channel is reused and cleared for each channel, so the padding behind the copied
    // samples is always zeros.
    juce::AudioBuffer<float> padded (1, input.getNumSamples() + padding);

    for (int ch = 0; ch < input.getNumChannels(); ++ch)
    {
        padded.clear();
        padded.copyFrom (0, 0, input, ch, 0, input.getNumSamples());
        // A new interpolator for each channel starts with an empty history, so one channel never
        // bleeds into the next.
        juce::WindowedSincInterpolator interpolator;
        interpolator.process (ratio, padded.getReadPointer (0), output.getWritePointer (ch), outLength);
    }

    return output;
}
} // namespace zpedals::host
