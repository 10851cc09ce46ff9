/*
 * Accumulates counts of non-finite and subnormal samples, the peak magnitude and a finite-only
 * sum, taken from raw arrays, buffer channels or other scans. Also fills buffers with uniform
 * noise for the tests to feed in.
 */
#include "common/SampleScan.h"

#include <cmath>

namespace
{
// std::max would drop a NaN; here it stays the peak.
void raisePeak (float& peak, float magnitude)
{
    if (magnitude > peak || std::isnan (magnitude))
        peak = magnitude;
}
} // namespace

void SampleScan::add (const float* data, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const float x = data[i];
        // The peak is raised before the finiteness check, so an infinity sets it to infinity and a
        // NaN stays in it.
        raisePeak (peak, std::abs (x));

        if (! std::isfinite (x))
        {
            ++nonFinite;
            continue;
        }

        // Subnormals are counted and still enter the sum and the count.
        if (std::fpclassify (x) == FP_SUBNORMAL)
            ++subnormal;

        sum += x;
        ++count;
    }
}

void SampleScan::add (const juce::AudioBuffer<float>& buffer, int numChannels, int start, int n)
{
    for (int ch = 0; ch < numChannels; ++ch)
        add (buffer.getReadPointer (ch, start), n);
}

void SampleScan::add (const SampleScan& other)
{
    // Merging adds the counts and sums, and the peak rule keeps a NaN from either side.
    nonFinite += other.nonFinite;
    subnormal += other.subnormal;
    raisePeak (peak, other.peak);
    sum += other.sum;
    count += other.count;
}

std::ostream& operator<< (std::ostream& os, const SampleScan& scan)
{
    return os << "{ non-finite " << scan.nonFinite << ", subnormal " << scan.subnormal << ", peak " << scan.peak
              << ", mean " << scan.mean() << " over " << scan.count << " }";
}

void fillNoise (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, juce::Random& random,
                float amplitude)
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* data = buffer.getWritePointer (ch);

        // nextFloat in 0..1 maps linearly onto the range, so 0.75 gives 0.5 * amplitude.
        for (int i = 0; i < numSamples; ++i)
            data[i] = amplitude * (2.0f * random.nextFloat() - 1.0f);
    }
}
