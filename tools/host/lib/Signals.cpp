/*
 * Turns a colon-separated signal description into a SignalSpec, formats it back as readable text,
 * and renders it into a new audio buffer. parse splits the text on ':' and reads fields by
 * position for each kind, with number supplying defaults for fields that are absent or empty.
 * generateSignal then fills each channel from the spec. It zeroes the buffer first, so silence
 * needs no work.
 */
#include "Signals.h"

#include <cmath>
#include <stdexcept>

namespace zpedals::host
{
namespace
{
// Returns the fallback when the field is past the end or empty, so "sine::0.2" keeps 440 Hz but
// sets amplitude 0.2; other text must use only digits, '.', signs and exponent letters.
double number (const juce::StringArray& parts, int index, double fallback)
{
    if (index >= parts.size() || parts[index].isEmpty())
        return fallback;

    const auto text = parts[index].trim();

    if (! text.containsOnly ("0123456789.-+eE"))
        throw std::invalid_argument (("not a number in a signal: " + text).toStdString());

    return text.getDoubleValue();
}
} // namespace

SignalSpec SignalSpec::parse (const juce::String& text)
{
    // With no quote characters given, every colon splits; for empty text, parts[0] is an empty
    // string and falls to the unknown-signal error.
    const auto parts = juce::StringArray::fromTokens (text, ":", "");
    // Names match case-insensitively and ignore surrounding spaces.
    const auto name = parts[0].trim().toLowerCase();
    SignalSpec shape;

    if (name == "sine")
    {
        shape.kind = Kind::sine;
        shape.frequency = number (parts, 1, 440.0);
        shape.amplitude = (float) number (parts, 2, 0.5);
    }
    else if (name == "noise")
    {
        shape.kind = Kind::noise;
        shape.amplitude = (float) number (parts, 1, 0.5);
        // The seed is read as a double and truncated, so 2.9 gives 2.
        shape.seed = (int) number (parts, 2, 1);
    }
    else if (name == "sweep")
    {
        shape.kind = Kind::sweep;
        shape.frequency = number (parts, 1, 20.0);
        shape.endFrequency = number (parts, 2, 20000.0);
        shape.amplitude = (float) number (parts, 3, 0.5);

        // Both ends must be positive because generateSignal takes the log of their ratio; equal
        // ends are allowed and give a steady tone.
        if (shape.frequency <= 0.0 || shape.endFrequency <= 0.0)
            throw std::invalid_argument ("a sweep needs frequencies above 0");
    }
    else if (name == "silence")
    {
        shape.kind = Kind::silence;
    }
    else
    {
        throw std::invalid_argument (("unknown signal: " + text + " (sine, noise, sweep or silence)").toStdString());
    }

    return shape;
}

juce::String SignalSpec::describe() const
{
    switch (kind)
    {
        case Kind::sine:    return "sine " + juce::String (frequency) + " Hz, amplitude " + juce::String (amplitude);
        case Kind::noise:   return "white noise, amplitude " + juce::String (amplitude) + ", seed " + juce::String (seed);
        case Kind::sweep:   return "sweep " + juce::String (frequency) + " to " + juce::String (endFrequency) + " Hz, amplitude " + juce::String (amplitude);
        case Kind::silence: return "silence";
    }

    // Reached only if kind holds a value outside the four enumerators.
    return {};
}

juce::AudioBuffer<float> generateSignal (const SignalSpec& shape, double sampleRate, int numSamples, int numChannels)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* out = buffer.getWritePointer (ch);

        switch (shape.kind)
        {
            case SignalSpec::Kind::sine:
            {
                // Radians per sample; at 48000 Hz, a 440 Hz sine advances about 0.0576 rad each
                // sample.
                const double w = juce::MathConstants<double>::twoPi * shape.frequency / sampleRate;

                for (int i = 0; i < numSamples; ++i)
                    out[i] = shape.amplitude * (float) std::sin (w * i);
                break;
            }

            case SignalSpec::Kind::noise:
            {
                // Seeding with seed + channel makes each channel's noise different but repeatable;
                // nextFloat in [0,1) is mapped to [-amplitude, amplitude).
                juce::Random random (shape.seed + ch);

                for (int i = 0; i < numSamples; ++i)
                    out[i] = shape.amplitude * (2.0f * random.nextFloat() - 1.0f);
                break;
            }

            case SignalSpec::Kind::sweep:
            {
                // Phase of an exponential sweep: f(t) = f0 * (f1/f0)^(t/T).
                const double duration = juce::jmax (1, numSamples) / sampleRate;
                const double ratio = shape.endFrequency / shape.frequency;
                // k is the exponential rate; 20 Hz to 20 kHz over 1 s gives k = ln 1000, about
                // 6.91 per second.
                const double k = std::log (ratio) / duration;

                for (int i = 0; i < numSamples; ++i)
                {
                    const double t = i / sampleRate;
                    // The phase is the integral of 2π·f0·e^(kt), that is 2π·f0·(e^(kt) − 1)/k.
                    // When the ends are equal, k is near zero and that formula would divide by it,
                    // so the steady-sine phase is used instead.
                    const double phase = std::abs (k) < 1e-12
                        ? juce::MathConstants<double>::twoPi * shape.frequency * t
                        : juce::MathConstants<double>::twoPi * shape.frequency * (std::exp (k * t) - 1.0) / k;
                    out[i] = shape.amplitude * (float) std::sin (phase);
                }
                break;
            }

            case SignalSpec::Kind::silence:
                break;
        }
    }

    return buffer;
}
} // namespace zpedals::host
