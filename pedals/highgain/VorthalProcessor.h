#pragma once

#include <memory>

#include "dsp/ZIIRFilter.h"
#include "pedals/drive/KRVLPedalProcessor.h"
#include "pedals/drive/Waveshaper.h"

// Vorthal, the high-gain pedal: the drive pedal's frame (KRVLPedalProcessor:
// oversampling, cross-faded pairs, equaliser, level, output shelf, cabinet,
// warm-up) around its own front end and a three-stage core.
//   front end: input high-pass, then an inverting band-pass pre-filter; no
//              bias at the input
//   gain pair: second-order, keeps the polarity
//   core, oversampled: stage 1 → inverting band-pass → inverting low-pass →
//              stage 2 → fourth-order band-pass → bias 0.066 → stage 3
// Knobs: sliders[0] Gain, [1] Bass, [2] Middle, [3] Treble, [4] Level;
// buttons[0] CabSim. All 0..1.
class VorthalProcessor : public KRVLPedalProcessor
{
public:
    VorthalProcessor();
    ~VorthalProcessor() override;

    // Designs the coupling filter for the oversampled rate.
    void initFilterVL6 (ZIIRFilter* filter, double oversampledRate);
    // Designs the three-band equaliser for the base rate: the drive pedal's.
    static void initFilterVL7 (ZIIRFilter* filter, double sampleRate, float bass, float middle, float treble);

    // Stage 2 has the steepest exponent and keeps growing for large positive
    // inputs instead of levelling off. Stage 3's offset biases it into its
    // asymmetric region; the coupling filter before it passes no constant.
    static constexpr WaveshaperStage stage1 { 0.0f, 0.00278f, -1.111962f, 0.4036025f, -2.232519f, 0.4750355f, 1.765962f };
    static constexpr WaveshaperStage stage2 { 0.0f, 0.059869f, -5.053084f, 4.941823f, -1.552073f, 0.4507014f, 0.489068f };
    static constexpr WaveshaperStage stage3 { 0.066f, 0.003673f, -1.21313f, 0.4040485f, -2.314048f, 0.5739445f, 1.761059f };

protected:
    // The pedal's own filters, in chain order; the gain pair, equaliser,
    // output shelf, oversampling filters and cabinet are the frame's.
    std::unique_ptr<ZIIRFilter> inputFilter;
    std::unique_ptr<ZIIRFilter> preFilter;
    std::unique_ptr<ZIIRFilter> interStageBandPass;
    std::unique_ptr<ZIIRFilter> interStageFilter;
    std::unique_ptr<ZIIRFilter> couplingFilter;

private:
    // The frame's seams: only the frame calls them.
    void designFrontEnd (double sampleRate) override;
    void designGainFilter (ZIIRFilter* filter, double sampleRate, float gain) override;
    void designDistortionCore (double oversampledRate) override;
    void processFrontEnd (float* x, int n) noexcept override;
    void processDistortionCore (float* x, float* scratch1, float* scratch2, int n) noexcept override;
};
