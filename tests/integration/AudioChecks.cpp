/*
 * Sample checks for integration tests, each over the range [start, start + length) of a float
 * AudioBuffer. countBadSamples covers every channel, while peakOf, meanOf and rmsOf read one
 * channel. Sums are accumulated in double. identical compares whole buffers bit for bit, and
 * joined concatenates buffers in the order given.
 */
#include "AudioChecks.h"

#include <cmath>
#include <cstring>

SampleCounts countBadSamples (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    SampleCounts counts;

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = start; i < start + length; ++i)
        {
            const float x = buffer.getSample (ch, i);

            // The else-if counts each sample at most once: a NaN or infinity is never also counted
            // as subnormal.
            if (! std::isfinite (x))
                ++counts.nonFinite;
            else if (std::fpclassify (x) == FP_SUBNORMAL)
                ++counts.subnormal;
        }

    return counts;
}

float peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    // Starting at 0 makes an empty range report a peak of 0.
    float peak = 0.0f;

    for (int i = start; i < start + length; ++i)
    {
        const float x = std::abs (buffer.getSample (channel, i));

        // A NaN stays the peak (std::max would drop it): no bound passes NaN.
        if (x > peak || std::isnan (x))
            peak = x;
    }

    return peak;
}

double meanOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    double sum = 0.0;

    for (int i = start; i < start + length; ++i)
        sum += buffer.getSample (channel, i);

    // A zero length returns 0 instead of dividing by zero; rmsOf does the same.
    return length > 0 ? sum / length : 0.0;
}

double rmsOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    double sum = 0.0;

    // The sample is widened to double before squaring, so the sum keeps precision over long
    // ranges.
    for (int i = start; i < start + length; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);

    return length > 0 ? std::sqrt (sum / length) : 0.0;
}

bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

juce::AudioBuffer<float> joined (std::initializer_list<const juce::AudioBuffer<float>*> parts)
{
    int channels = 0, length = 0;

    for (auto* p : parts)
    {
        // The output takes the largest channel count among the parts. A part with fewer channels
        // leaves its missing channels at the zeros from clear().
        channels = std::max (channels, p->getNumChannels());
        length += p->getNumSamples();
    }

    juce::AudioBuffer<float> out (channels, length);
    out.clear();
    int at = 0;

    for (auto* p : parts)
    {
        // Each part lands at the running offset. For example, parts of 100 and 50 samples give 150
        // samples, with the second part starting at 100.
        for (int ch = 0; ch < p->getNumChannels(); ++ch)
            out.copyFrom (ch, at, *p, ch, 0, p->getNumSamples());

        at += p->getNumSamples();
    }

    return out;
}
