#include "pedals/phaser/OrbelleProcessor.h"

#include "core/UsableSampleRate.h"
#include "dsp/ZVector_vDSP.h"
#include "pedals/phaser/OrbelleJfetVectors.h"
#include "pedals/phaser/OrbelleRestLevel.h"

#include <algorithm>

namespace
{
float* workBuffer (float** workBuffers, int index) noexcept
{
    return workBuffers != nullptr ? workBuffers[index] : nullptr;
}

void addInto (float* data, const float* dry, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        data[i] += dry[i];
}
} // namespace

OrbelleProcessor::OrbelleProcessor()
{
    ZIIRFilter::createFilter (outputFilter, 1, false);
}

OrbelleProcessor::~OrbelleProcessor() = default;

void OrbelleProcessor::designForRate (double sampleRate)
{
    network.reset();

    // Gain 0.66025 at DC falling to 0.475 at Nyquist: nearly flat over the
    // audio band.
    const double T = 1.0 / sampleRate;
    const double G = 0.475;
    const double rc = 0.036660000000000005; // 47 kOhm x 0.78 uF
    const double coeffs[] = { G * (-rc - 13900.0 * T), G * (rc - 13900.0 * T),
                              -rc - 10000.0 * T, rc - 10000.0 * T };
    outputFilter->setCoeffIIRFilter (coeffs);
}

void OrbelleProcessor::prepareToPlay (double sampleRate, int blockSize, bool highQuality,
                                      bool* buttons, float* sliders, float** workBuffers)
{
    // Nothing is designed for a rate the pedal cannot use: the first block
    // at a usable one does it.
    if (deferredWarmUp.prepared (sampleRate, blockSize))
        designForRate (sampleRate);

    // Half a second of silence settles every transistor at the rest level;
    // the oscillator has just filled buffer 1 with it.
    float* silence = workBuffer (workBuffers, 0);
    const int passes = warmUpBlockCount (sampleRate, blockSize);
    for (int pass = 0; pass < passes; ++pass)
    {
        ZVector::clear (silence, blockSize);
        processBlock (silence, sampleRate, blockSize, highQuality, buttons, sliders, workBuffers);
    }
}

void OrbelleProcessor::processBlock (float* channelData, double sampleRate, int numSamples, bool,
                                     bool*, float*, float** workBuffers)
{
    if (channelData == nullptr || numSamples < 1)
        return;

    // Without a usable rate there is nothing to design for: silence.
    if (! isUsableSampleRate (sampleRate))
    {
        ZVector::clear (channelData, numSamples);
        return;
    }

    // Prepared at an unusable rate (or never), or the rate moved again
    // before the warm-up that followed was done.
    if (deferredWarmUp.needsDesignFor (sampleRate, numSamples))
        designForRate (sampleRate);

    const double T = 1.0 / sampleRate;
    int warming = 0;
    if (deferredWarmUp.isRunning())
    {
        // Silence on the rest level, as in a prepare's warm-up, whatever the
        // oscillator writes meanwhile; and silence out.
        warming = deferredWarmUp.take (numSamples);
        ZVector::clear (channelData, warming);
        runNetworkOnStackScratch (channelData, nullptr, warming, T);
        outputFilter->applyIIRFilter (channelData, warming);
        ZVector::clear (channelData, warming);
    }

    play (channelData + warming, warming, numSamples - warming, T, workBuffers);
}

void OrbelleProcessor::play (float* data, int offset, int n, double T, float** workBuffers) noexcept
{
    if (n < 1)
        return;

    const float* control = workBuffer (workBuffers, 1);
    float* currentScale = workBuffer (workBuffers, 2);
    float* exponentCoefficient = workBuffer (workBuffers, 3);
    float* dry = workBuffer (workBuffers, 4);
    if (control != nullptr)
        control += offset;

    if (control != nullptr && currentScale != nullptr && exponentCoefficient != nullptr && dry != nullptr)
        runNetwork (data, control, currentScale, exponentCoefficient, dry, n, T);
    else
        runNetworkOnStackScratch (data, control, n, T);

    outputFilter->applyIIRFilter (data, n);
}

void OrbelleProcessor::runNetwork (float* data, const float* control, float* currentScale,
                                   float* exponentCoefficient, float* dry, int n, double T) noexcept
{
    ZVector::copy (data, dry, n);
    OrbelleJfetVectors::computeCurrentScale (control, currentScale, n);
    OrbelleJfetVectors::computeExponentCoefficient (control, exponentCoefficient, n);
    network.process (data, control, currentScale, exponentCoefficient, n, T);
    addInto (data, dry, n);
}

// The processor's buffer allocation failed. Rather than read a missing
// buffer, or drop the dry half of the sound, run the same steps on small
// stack buffers; without a control signal the transistors hold the rest
// level.
void OrbelleProcessor::runNetworkOnStackScratch (float* data, const float* control, int n, double T) noexcept
{
    constexpr int chunk = 64;
    alignas (64) float restLevel[chunk];
    alignas (64) float currentScale[chunk];
    alignas (64) float exponentCoefficient[chunk];
    alignas (64) float dry[chunk];
    if (control == nullptr)
        ZVector::fill (orbelleRestLevel, restLevel, chunk);

    for (int start = 0; start < n; start += chunk)
    {
        const int length = std::min (chunk, n - start);
        const float* levels = control != nullptr ? control + start : restLevel;
        runNetwork (data + start, levels, currentScale, exponentCoefficient, dry, length, T);
    }
}
