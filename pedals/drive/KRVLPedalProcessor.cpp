/*
 * Runs the signal chain shared by the drive-style pedals, one instance per channel, and leaves the
 * pedal-specific filters and waveshaping to virtual hooks. designForRate designs everything and
 * commits the knobs. runChain oversamples the distortion core between the gain and equaliser
 * pairs. Knob changes on a pair go through doCrossFade, which designs the idle member, fades to
 * it, then flips the active index and commits the pending values. Silent warm-up passes, run in
 * prepare or spread over the first blocks, settle the filters before anything is heard.
 */
#include "pedals/drive/KRVLPedalProcessor.h"

#include "core/UsableSampleRate.h"
#include "dsp/ZVector_vDSP.h"
#include "pedals/drive/FilterCrossFade.h"
#include "pedals/drive/LevelStage.h"
#include "pedals/drive/Oversampling.h"
#include "pedals/drive/SkarnelProcessorFilters.h"

KRVLPedalProcessor::KRVLPedalProcessor (int gainFilterOrder)
{
    // The gain pair takes the order the pedal passes in; the two members of each pair are created
    // alike so that a fade can swap them.
    ZIIRFilter::createFilter (gainFilters[0], gainFilterOrder, false);
    ZIIRFilter::createFilter (gainFilters[1], gainFilterOrder, false);
    ZIIRFilter::createFilter (eqFilters[0], 3, false);
    ZIIRFilter::createFilter (eqFilters[1], 3, false);
    ZIIRFilter::createFilter (outputFilter, 1, false);
    ZIIRFilter::createFilter (upFilter, 4, true);
    ZIIRFilter::createFilter (downFilter, 4, true);
    cabSim = std::make_unique<CabSimProcessor>();
}

KRVLPedalProcessor::~KRVLPedalProcessor()
{
    downFilter.reset();
    upFilter.reset();
    outputFilter.reset();
    eqFilters[1].reset();
    eqFilters[0].reset();
    gainFilters[1].reset();
    gainFilters[0].reset();
    cabSim.reset();
}

int KRVLPedalProcessor::getOverSamplingFactor (double sampleRate, bool highQuality) const
{
    return overSamplingFactorFor (sampleRate, highQuality);
}

void KRVLPedalProcessor::designEqualiser (ZIIRFilter* filter, double sampleRate, float bass, float middle, float treble)
{
    SkarnelFilters::applyDesign (filter, SkarnelFilters::equaliser (sampleRate, bass, middle, treble));
}

void KRVLPedalProcessor::initFilters (float gain, float bass, float middle, float treble,
                                      double sampleRate, int factor, bool all)
{
    if (all)
    {
        designFrontEnd (sampleRate);
        // Both members get the same design, so whichever index is active afterwards matches the
        // knobs.
        designGainFilter (gainFilters[0].get(), sampleRate, gain);
        designGainFilter (gainFilters[1].get(), sampleRate, gain);
        designEqualiser (eqFilters[0].get(), sampleRate, bass, middle, treble);
        designEqualiser (eqFilters[1].get(), sampleRate, bass, middle, treble);
        SkarnelFilters::applyDesign (outputFilter.get(), SkarnelFilters::outputShelf (sampleRate));
    }

    const double oversampledRate = (double) factor * sampleRate;
    // The oversampled filters follow the factor, so they are redesigned even when all is false, as
    // after a quality change.
    designDistortionCore (oversampledRate);
    SkarnelFilters::applyDesign (upFilter.get(), SkarnelFilters::oversamplingLowPass (oversampledRate, factor));
    SkarnelFilters::applyDesign (downFilter.get(), SkarnelFilters::oversamplingLowPass (oversampledRate, 1));

    // At 48 kHz this gives 8000 samples and a step of 0.000125. The fade state is reset here, so
    // the pending values of a running fade are dropped and the committed ones stay.
    crossFadeLength = crossFadeLengthFor (sampleRate);
    crossFadeStep = 1.0f / (float) crossFadeLength;
    gainActive = 0;
    gainFadePos = 0;
    gainFading = false;
    eqActive = 0;
    eqFadePos = 0;
    eqFading = false;
}

void KRVLPedalProcessor::designForRate (double sampleRate, bool highQuality, const float* sliders)
{
    // The factor is computed first because initFilters designs the oversampled filters for it.
    overSamplingFactor = getOverSamplingFactor (sampleRate, highQuality);
    initFilters (sliders[0], sliders[1], sliders[2], sliders[3], sampleRate, overSamplingFactor, true);

    // The sliders are committed after the design, so the next block sees no knob change and starts
    // no fade or level ramp.
    gainValue = sliders[0];
    bassValue = sliders[1];
    middleValue = sliders[2];
    trebleValue = sliders[3];
    levelValue = sliders[4];

    cabSim->prepare (sampleRate);
    // Phase 0 lets upsample and downsample take the library's single-pass paths.
    upPhase = 0;
    downPhase = 0;
}

void KRVLPedalProcessor::prepareToPlay (double sampleRate, int blockSize, bool highQuality,
                                        bool* buttons, float* sliders, float** workBuffers)
{
    // Nothing is designed for a rate the pedal cannot use: the first block
    // at a usable one does it.
    if (deferredWarmUp.prepared (sampleRate, blockSize))
        designForRate (sampleRate, highQuality, sliders);

    // Half a second of silence settles every filter on the constant levels
    // the gain stages give at rest, so the first real block starts without a
    // thump. The knobs were just committed: no fade starts here.
    float* silence = workBuffers != nullptr ? workBuffers[0] : nullptr;
    const int count = warmUpBlockCount (sampleRate, blockSize);
    for (int i = 0; i < count; ++i)
    {
        // The buffer is cleared before every block because processBlock writes the chain's output
        // back into it.
        if (silence != nullptr && blockSize > 0)
            ZVector::clear (silence, blockSize);
        processBlock (silence, sampleRate, blockSize, highQuality, buttons, sliders, workBuffers);
    }
}

void KRVLPedalProcessor::processBlock (float* x, double sampleRate, int n, bool highQuality,
                                       bool* buttons, float* sliders, float** workBuffers)
{
    // Without a usable rate there is nothing to design for; an unprepared
    // processor's host reports 0.
    if (! isUsableSampleRate (sampleRate))
    {
        ZVector::clear (x, n);
        return;
    }

    // Prepared at an unusable rate (or never), or the rate moved again
    // before the warm-up that followed was done.
    if (deferredWarmUp.needsDesignFor (sampleRate, n))
    {
        designForRate (sampleRate, highQuality, sliders);
        // The cabinet switch is read now, so the whole deferred warm-up runs with one cabinet
        // setting.
        warmUpCabSim = buttons != nullptr && buttons[0];
    }

    if (deferredWarmUp.isRunning())
    {
        // The first warming samples of the block belong to the warm-up and come out silent; the
        // rest runs through the live chain. For example, n 512 with warming 200 runs the chain on
        // x + 200 for 312 samples.
        const int warming = deferredWarmUp.take (n);
        runDeferredWarmUp (x, sampleRate, warming, highQuality, workBuffers);
        if (warming == n || x == nullptr)
            return;
        x += warming;
        n -= warming;
    }

    runChain (x, sampleRate, n, highQuality, buttons, sliders, workBuffers);
}

void KRVLPedalProcessor::runDeferredWarmUp (float* x, double sampleRate, int n, bool highQuality,
                                            float** workBuffers)
{
    if (x == nullptr || n < 1)
        return;
    // The knobs the designs were made for, so that no fade or level ramp
    // starts, as in a prepare's warm-up.
    float committed[5] = { gainValue, bassValue, middleValue, trebleValue, levelValue };
    bool cabSimOn = warmUpCabSim;
    ZVector::clear (x, n);
    runChain (x, sampleRate, n, highQuality, &cabSimOn, committed, workBuffers);
    // What the chain gives while it settles is the thump: nobody hears it.
    ZVector::clear (x, n);
}

void KRVLPedalProcessor::runChain (float* x, double sampleRate, int n, bool highQuality,
                                   bool* buttons, float* sliders, float** workBuffers)
{
    // The factor can change between blocks when highQuality changes, and then only the oversampled
    // filters are redesigned. At 48 kHz it is 12 with highQuality (quotient 12.5) and 6 without
    // (quotient 6.25).
    const int f = getOverSamplingFactor (sampleRate, highQuality);
    if (f != overSamplingFactor)
    {
        overSamplingFactor = f;
        initFilters (sliders[0], sliders[1], sliders[2], sliders[3], sampleRate, f, false);
    }
    // K is the oversampled length, and W1, W2 and W3 must each hold K floats; for example, 512 × 6
    // = 3072.
    const int K = n * f;

    float* const W1 = workBuffers != nullptr ? workBuffers[1] : nullptr;
    float* const W2 = workBuffers != nullptr ? workBuffers[2] : nullptr;
    float* const W3 = workBuffers != nullptr ? workBuffers[3] : nullptr;
    if (n > 0 && (x == nullptr || W1 == nullptr || W2 == nullptr || W3 == nullptr))
    {
        ZVector::clear (x, n);
        return;
    }

    processFrontEnd (x, n);

    // While the knob differs from the committed value, a fade starts or continues. The committed
    // value moves only when the fade ends, so a knob that keeps moving starts a new fade after
    // each commit. If the knob returns to the committed value mid-fade, the active filter runs
    // alone and the fade waits where it stopped.
    if (sliders[0] != gainValue)
        doCrossFade (x, n, sampleRate, gainActive, gainFading, gainFadePos, XFGain, sliders[0], 0.0f, 0.0f, 0.0f,
                     workBuffers);
    else
        gainFilters[gainActive]->applyIIRFilter (x, n);

    upsample (*upFilter, x, n, f, upPhase, W1);
    processDistortionCore (W1, W2, W3, K);
    downsample (*downFilter, W1, K, f, downPhase, x);

    if (sliders[1] != bassValue || sliders[2] != middleValue || sliders[3] != trebleValue)
        doCrossFade (x, n, sampleRate, eqActive, eqFading, eqFadePos, XFEq, 0.0f, sliders[1], sliders[2], sliders[3],
                     workBuffers);
    else
        eqFilters[eqActive]->applyIIRFilter (x, n);

    // W3 is free again after the core and serves as the level ramp buffer.
    applyLevel (x, n, sliders[4], levelValue, W3);
    outputFilter->applyIIRFilter (x, n);

    if (buttons != nullptr && buttons[0])
        cabSim->process (x, n);
}

void KRVLPedalProcessor::doCrossFade (float* data, int numSamples, double sampleRate, int& active, bool& fading,
                                      int& fadePos, XFPot pot, float gain, float bass, float middle, float treble,
                                      float** workBuffers)
{
    // pot picks the pair and which knob arguments count: gain is ignored for the equaliser, and
    // bass, middle and treble are ignored for the gain pair.
    auto& pair = pot == XFGain ? gainFilters : eqFilters;
    ZIIRFilter* const oldFilter = pair[active].get();
    ZIIRFilter* const newFilter = pair[1 - active].get();

    if (! fading)
    {
        if (pot == XFEq)
        {
            designEqualiser (newFilter, sampleRate, bass, middle, treble);
            // The design's own values are kept as pending, so the commit matches what the new
            // filter was designed for rather than the knob at the fade's end.
            pendingBass = bass;
            pendingMiddle = middle;
            pendingTreble = treble;
        }
        else
        {
            designGainFilter (newFilter, sampleRate, gain);
            pendingGain = gain;
        }
        fadePos = 0;
        fading = true;
    }

    float* const W1 = workBuffers != nullptr ? workBuffers[1] : nullptr;
    float* const W2 = workBuffers != nullptr ? workBuffers[2] : nullptr;
    float* const W3 = workBuffers != nullptr ? workBuffers[3] : nullptr;
    // W1 takes the old filter's output, and W2 and W3 take the weights. A false return means the
    // fade goes on next block or a buffer was missing.
    if (! crossFadeBlock (*oldFilter, *newFilter, data, numSamples, fadePos, crossFadeLength, crossFadeStep, W1, W2, W3))
        return;

    // The faded-in filter becomes active; the other one is redesigned when the next fade starts.
    active = 1 - active;
    if (pot == XFEq)
    {
        bassValue = pendingBass;
        middleValue = pendingMiddle;
        trebleValue = pendingTreble;
    }
    else
    {
        gainValue = pendingGain;
    }
    fading = false;
}
