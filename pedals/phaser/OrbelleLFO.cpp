#include "pedals/phaser/OrbelleLFO.h"

#include "core/UsableSampleRate.h"
#include "dsp/ZIIRFilter64_vDSP.h"
#include "dsp/ZVector_vDSP.h"
#include "pedals/phaser/OrbelleRestLevel.h"
#include "pedals/phaser/OrbelleSpeedCurve.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <new>

namespace
{
constexpr std::align_val_t incrementAlignment { 64 };
// Headroom so that hosts whose blocks vary a little never make the audio
// thread allocate.
constexpr std::size_t incrementsPerSample = 8;
constexpr double outputSmoothing = 0.234; // twice the 0.117 s time constant

enum Knob { speedKnob, biasKnob, depthKnob, rampKnob };

float knob (const float* sliders, Knob k) noexcept
{
    return sliders != nullptr ? sliders[k] : 0.0f;
}

float* controlBuffer (float** workBuffers) noexcept
{
    return workBuffers != nullptr ? workBuffers[1] : nullptr;
}

// Twice the glide's time constant in seconds: 3 at ramp 0, 15 at ramp 1.
double glideSpan (float ramp) noexcept
{
    const double r = ramp;
    return ((r + r) * r + 0.5) * 6.0;
}

// First-order low-pass with unity gain at DC and time constant span / 2.
void designLowPass (ZIIRFilter& filter, double samplePeriod, double span, const double* outputState)
{
    const double coeffs[] = { samplePeriod, samplePeriod, samplePeriod + span, samplePeriod - span };
    filter.setCoeffIIRFilter (coeffs, outputState);
}
} // namespace

OrbelleLFO::OrbelleLFO()
    : rateSmoother (std::make_unique<ZIIRFilter64_vDSP> (1))
{
    ZIIRFilter::createFilter (outputSmoother, 1, false);
}

OrbelleLFO::~OrbelleLFO()
{
    ::operator delete (increments, incrementAlignment);
    increments = nullptr;
}

void OrbelleLFO::allocateIncrements (int blockSize)
{
    ::operator delete (increments, incrementAlignment);
    increments = nullptr;
    if (blockSize > 0)
        increments = static_cast<double*> (::operator new (incrementsPerSample * (std::size_t) blockSize * sizeof (double),
                                                           incrementAlignment, std::nothrow));
    allocatedSamples = blockSize;
}

void OrbelleLFO::designForRate (double sampleRate, float ramp, bool bypass)
{
    const double samplePeriod = 1.0 / sampleRate;

    phase = 0.0;

    // Start from standstill: the first block either spins up along the glide
    // or jumps straight to its speed.
    designLowPass (*rateSmoother, samplePeriod, glideSpan (ramp), nullptr);

    const double outputCoeffs[] = { samplePeriod, samplePeriod, samplePeriod + outputSmoothing, samplePeriod - outputSmoothing };
    outputSmoother->setCoeffIIRFilter (outputCoeffs);

    lastRamp = ramp;
    lastBypass = bypass;
}

void OrbelleLFO::prepareCoreToPlay (double sampleRate, int blockSize, bool, bool*, float* sliders,
                                    bool bypass, float** workBuffers)
{
    allocateIncrements (blockSize);
    // Nothing is designed for a rate the pedal cannot use: the first block
    // at a usable one does it.
    if (deferredWarmUp.prepared (sampleRate, blockSize))
        designForRate (sampleRate, knob (sliders, rampKnob), bypass);

    // The pedals warm up on this before the first oscillator block.
    ZVector::fill (orbelleRestLevel, controlBuffer (workBuffers), blockSize);
}

void OrbelleLFO::steerGlide (double samplePeriod, double increment, float ramp, bool bypass)
{
    // While bypassed nobody hears the glide, so the speed follows the knob at
    // once; the first block after the bypass also starts at full speed.
    if (bypass || ramp == 0.0f || lastBypass)
    {
        rateSmoother->setDlyLine (&increment);
    }
    else if (! (ramp == lastRamp))
    {
        // New glide time, continuing from the speed running right now.
        double running = 0.0;
        rateSmoother->getDlyLine (&running);
        designLowPass (*rateSmoother, samplePeriod, glideSpan (ramp), &running);
    }
    lastRamp = ramp;
    lastBypass = bypass;
}

void OrbelleLFO::processCore (double sampleRate, int numSamples, bool, bool*, float* sliders,
                              bool bypass, float** workBuffers)
{
    const int n = numSamples;
    float* control = controlBuffer (workBuffers);

    // No rate to run at: the oscillator holds where it is and the
    // transistors see the rest level.
    if (! isUsableSampleRate (sampleRate))
    {
        ZVector::fill (orbelleRestLevel, control, n);
        measuredRate.store (0.0, std::memory_order_relaxed);
        return;
    }

    // Prepared at an unusable rate (or never), or the rate moved again
    // before the pedals' warm-up that followed was done: design for this
    // one now, as the prepare would have.
    if (deferredWarmUp.needsDesignFor (sampleRate, n))
        designForRate (sampleRate, knob (sliders, rampKnob), bypass);

    if (allocatedSamples < n)
        allocateIncrements (n); // a host block longer than any since the prepare

    if (deferredWarmUp.isRunning())
    {
        const int standing = deferredWarmUp.take (n);
        ZVector::fill (orbelleRestLevel, control, standing);
        if (standing == n)
        {
            measuredRate.store (0.0, std::memory_order_relaxed);
            return;
        }
        runOscillator (sampleRate, n - standing, sliders, bypass, control != nullptr ? control + standing : nullptr);
        return;
    }

    runOscillator (sampleRate, n, sliders, bypass, control);
}

void OrbelleLFO::runOscillator (double sampleRate, int n, const float* sliders, bool bypass, float* control)
{
    const double samplePeriod = 1.0 / sampleRate;
    const double increment = OrbelleSpeedCurve::incrementPerSample (knob (sliders, speedKnob), samplePeriod);
    steerGlide (samplePeriod, increment, knob (sliders, rampKnob), bypass);

    if (increments != nullptr && n >= 1)
    {
        for (int i = 0; i < n; ++i)
            increments[i] = increment;
        rateSmoother->applyIIRFilter (increments, n);
        measuredRate.store (sampleRate * ZVector::mean (increments, n), std::memory_order_relaxed);
    }
    else
    {
        measuredRate.store (std::numeric_limits<double>::quiet_NaN(), std::memory_order_relaxed);
    }

    if (n < 1)
        return;

    writeTriangle (control, increment, knob (sliders, depthKnob), n);

    // A speed that is not a number leaves a NaN phase, which no later
    // increment could wash out: start the cycle again instead.
    if (! std::isfinite (phase))
        phase = 0.0;

    const double bias = knob (sliders, biasKnob);
    const auto offset = (float) ((double) orbelleRestLevel - (bias - 0.5));
    ZVector::addScalar (control, offset, control, n);

    if (control != nullptr)
        outputSmoother->applyIIRFilter (control, n);
}

void OrbelleLFO::writeTriangle (float* control, double increment, float depth, int n)
{
    const double amp = ((double) depth - 0.5) * (double) 1.1f + (double) 0.52f;
    const double fall = -4.0 * amp;
    const double rise = 4.0 * amp;

    auto advance = [&] (double step) noexcept
    {
        phase += step;
        if (phase >= 1.0)
            phase -= 1.0;
        return phase <= 0.5 ? fall * phase + amp : (phase - 0.5) * rise - amp;
    };

    if (increments != nullptr)
    {
        if (control != nullptr)
            for (int i = 0; i < n; ++i)
                control[i] = (float) advance (increments[i]);
        else
            for (int i = 0; i < n; ++i)
                advance (increments[i]);
        return;
    }

    // Without the increment buffer the glide runs one sample at a time, so
    // the oscillator sounds exactly as it would with the buffer.
    for (int i = 0; i < n; ++i)
    {
        double step = increment;
        rateSmoother->applyIIRFilter (&step, 1);
        const double level = advance (step);
        if (control != nullptr)
            control[i] = (float) level;
    }
}

void OrbelleLFO::getCoreProcessorData (double* data, int count)
{
    if (data == nullptr || count < 1)
        return;
    data[0] = OrbelleSpeedCurve::speedForRate (measuredRate.load (std::memory_order_relaxed));
}
