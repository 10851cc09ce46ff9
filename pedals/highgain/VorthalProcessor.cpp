/*
 * Fills the drive pedal frame's hooks with the high-gain pedal's own filters and gain stages. The
 * constructor allocates five filters. The design methods set their coefficients, for the base rate
 * (front end, gain filter) or the oversampled rate (core), and the process methods then run them
 * in place on the block. The core runs three waveshaper stages with the inter-stage filters
 * between them.
 */
#include "pedals/highgain/VorthalProcessor.h"

#include "dsp/ZIIRFilterChain.h"
#include "pedals/drive/SkarnelProcessorFilters.h"
#include "pedals/highgain/VorthalProcessorFilters.h"

VorthalProcessor::VorthalProcessor() : KRVLPedalProcessor (2)
{
    // Each count matches the order of the design later handed to that filter (1, 2, 2, 1, 4), so
    // the coefficient arrays fit.
    ZIIRFilter::createFilter (inputFilter, 1, false);
    ZIIRFilter::createFilter (preFilter, 2, false);
    ZIIRFilter::createFilter (interStageBandPass, 2, false);
    ZIIRFilter::createFilter (interStageFilter, 1, false);
    ZIIRFilter::createFilter (couplingFilter, 4, false);
}

VorthalProcessor::~VorthalProcessor()
{
    couplingFilter.reset();
    interStageFilter.reset();
    interStageBandPass.reset();
    preFilter.reset();
    inputFilter.reset();
}

void VorthalProcessor::initFilterVL6 (ZIIRFilter* filter, double oversampledRate)
{
    // Vorthal's fourth-order design, not the drive pedal's fifth-order one of the same name.
    SkarnelFilters::applyDesign (filter, VorthalFilters::couplingFilter (oversampledRate));
}

void VorthalProcessor::initFilterVL7 (ZIIRFilter* filter, double sampleRate, float bass, float middle, float treble)
{
    designEqualiser (filter, sampleRate, bass, middle, treble);
}

void VorthalProcessor::designFrontEnd (double sampleRate)
{
    SkarnelFilters::applyDesign (inputFilter.get(), VorthalFilters::inputHighPass (sampleRate));
    SkarnelFilters::applyDesign (preFilter.get(), VorthalFilters::preFilter (sampleRate));
}

void VorthalProcessor::designGainFilter (ZIIRFilter* filter, double sampleRate, float gain)
{
    SkarnelFilters::applyDesign (filter, VorthalFilters::gainFilter (sampleRate, gain));
}

void VorthalProcessor::designDistortionCore (double oversampledRate)
{
    SkarnelFilters::applyDesign (interStageBandPass.get(), VorthalFilters::interStageBandPass (oversampledRate));
    SkarnelFilters::applyDesign (interStageFilter.get(), VorthalFilters::interStageLowPass (oversampledRate));
    initFilterVL6 (couplingFilter.get(), oversampledRate);
}

void VorthalProcessor::processFrontEnd (float* x, int n) noexcept
{
    inputFilter->applyIIRFilter (x, n);
    preFilter->applyIIRFilter (x, n);
}

void VorthalProcessor::processDistortionCore (float* x, float* scratch1, float* scratch2, int n) noexcept
{
    applyWaveshaper (stage1, x, scratch1, scratch2, n);
    // applyWaveshaper uses this same test for its single-pass form, so stage 1 and this block take
    // the fused or the stepwise route together.
    if (x != nullptr && scratch1 != nullptr && scratch2 != nullptr)
    {
        // The band-pass and the low-pass in one loop, stage 2, then the
        // coupling band-pass, which runs a chunk behind the first two in
        // their loop (the same results as step by step).
        applyIIRFilterChainRatioFilter (*interStageBandPass, *interStageFilter, ratioOf (stage2), *couplingFilter, x, n);
    }
    else
    {
        // The stepwise route keeps the fused order: band-pass, low-pass, stage 2, then the
        // coupling filter.
        applyIIRFilterChain (*interStageBandPass, *interStageFilter, x, n);
        applyWaveshaper (stage2, x, scratch1, scratch2, n);
        couplingFilter->applyIIRFilter (x, n);
    }
    // Stage 3 adds its 0.066 offset to the coupling filter's output before shaping.
    applyWaveshaper (stage3, x, scratch1, scratch2, n);
}
