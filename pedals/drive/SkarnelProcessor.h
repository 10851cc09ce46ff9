#pragma once

#include <memory>

#include "dsp/ZIIRFilter.h"
#include "pedals/drive/KRVLPedalProcessor.h"
#include "pedals/drive/Waveshaper.h"

// Skarnel, the drive pedal: an input high-pass with a small bias, an
// inverting third-order gain filter set by the Gain knob, and two exponential
// gain stages at the oversampled rate joined by a first-order low-pass and an
// inverting fifth-order band-pass. Everything around that core (oversampling,
// cross-faded pairs, equaliser, level, output shelf, cabinet, warm-up) is the
// family frame's, KRVLPedalProcessor.
// Knobs: sliders[0] Gain, [1] Bass, [2] Middle, [3] Treble, [4] Level;
// buttons[0] CabSim. All 0..1.
class SkarnelProcessor : public KRVLPedalProcessor
{
public:
    SkarnelProcessor();
    ~SkarnelProcessor() override;

    // Designs the coupling filter for the oversampled rate.
    void initFilterKR4 (ZIIRFilter* filter, double oversampledRate);
    // Designs the three-band equaliser for the base rate.
    static void initFilterKR5 (ZIIRFilter* filter, double sampleRate, float bass, float middle, float treble);

    // Bias that pushes the gain stages into their asymmetric region.
    static constexpr float inputOffset = 0.0174f;
    static constexpr WaveshaperStage stage1 { 0.0f, 0.002027f, -1.699387f, 0.9748273f, -2.167607f, 0.4777365f, 1.780017f };
    static constexpr WaveshaperStage stage2 { 0.039f, 0.003093f, -1.305264f, 0.5009423f, -2.268147f, 0.5585099f, 1.778089f };

protected:
    void designFrontEnd (double sampleRate) override;
    void designGainFilter (ZIIRFilter* filter, double sampleRate, float gain) override;
    void designDistortionCore (double oversampledRate) override;
    void processFrontEnd (float* x, int n) noexcept override;
    void processDistortionCore (float* x, float* scratch1, float* scratch2, int n) noexcept override;

    std::unique_ptr<ZIIRFilter> inputFilter;
    std::unique_ptr<ZIIRFilter> interStageFilter;
    std::unique_ptr<ZIIRFilter> couplingFilter;
};
