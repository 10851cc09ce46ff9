/*
 * Fills the frame's hooks for the drive pedal. At the base rate it runs a first-order input
 * high-pass followed by a constant bias, and it designs a third-order filter for the gain pair. At
 * the oversampled rate two waveshaper stages run with a low-pass and a fifth-order filter between
 * them. designDistortionCore redesigns those oversampled filters whenever the frame changes
 * factor.
 */
#include "pedals/drive/SkarnelProcessor.h"

#include "dsp/ZIIRFilterChain.h"
#include "dsp/ZVector_vDSP.h"
#include "pedals/drive/SkarnelProcessorFilters.h"

// Order 3 is the order the frame creates both gain filters with.
SkarnelProcessor::SkarnelProcessor() : KRVLPedalProcessor (3)
{
    ZIIRFilter::createFilter (inputFilter, 1, false);
    ZIIRFilter::createFilter (interStageFilter, 1, false);
    ZIIRFilter::createFilter (couplingFilter, 5, false);
}

SkarnelProcessor::~SkarnelProcessor()
{
    couplingFilter.reset();
    interStageFilter.reset();
    inputFilter.reset();
}

void SkarnelProcessor::initFilterKR4 (ZIIRFilter* filter, double oversampledRate)
{
    SkarnelFilters::applyDesign (filter, SkarnelFilters::couplingFilter (oversampledRate));
}

void SkarnelProcessor::initFilterKR5 (ZIIRFilter* filter, double sampleRate, float bass, float middle, float treble)
{
    designEqualiser (filter, sampleRate, bass, middle, treble);
}

void SkarnelProcessor::designFrontEnd (double sampleRate)
{
    SkarnelFilters::applyDesign (inputFilter.get(), SkarnelFilters::inputHighPass (sampleRate));
}

void SkarnelProcessor::designGainFilter (ZIIRFilter* filter, double sampleRate, float gain)
{
    SkarnelFilters::applyDesign (filter, SkarnelFilters::gainFilter (sampleRate, gain));
}

void SkarnelProcessor::designDistortionCore (double oversampledRate)
{
    SkarnelFilters::applyDesign (interStageFilter.get(), SkarnelFilters::interStageLowPass (oversampledRate));
    initFilterKR4 (couplingFilter.get(), oversampledRate);
}

void SkarnelProcessor::processFrontEnd (float* x, int n) noexcept
{
    inputFilter->applyIIRFilter (x, n);
    // The bias is added after the high-pass, which would otherwise remove it.
    ZVector::addScalar (x, inputOffset, x, n);
}

void SkarnelProcessor::processDistortionCore (float* x, float* scratch1, float* scratch2, int n) noexcept
{
    // scratch1 and scratch2 are the waveshaper's working space, while x carries the signal from
    // one step to the next.
    applyWaveshaper (stage1, x, scratch1, scratch2, n);
    // The low-pass, then the coupling band-pass, in one loop.
    applyIIRFilterChain (*interStageFilter, *couplingFilter, x, n);
    applyWaveshaper (stage2, x, scratch1, scratch2, n);
}
