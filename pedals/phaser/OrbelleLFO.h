#pragma once

#include "core/PedalProcessor.h"
#include "core/PedalWarmUp.h"
#include "dsp/ZIIRFilter.h"

#include <atomic>
#include <memory>

// The phaser's core processor: a triangle oscillator whose rate follows the
// speed knob and glides over a time set by the ramp knob, scaled by depth and
// centred by bias. Once per block it writes the smoothed control signal into
// work buffer 1 for both channels' all-pass networks, and it keeps the rate
// that actually ran so the editor can show the speed during a glide.
//
// Knobs: sliders[0] speed, [1] bias, [2] depth, [3] ramp, each 0..1.
class OrbelleLFO : public PedalProcessor, private OrbellePedal
{
public:
    OrbelleLFO();
    ~OrbelleLFO() override;

    OrbelleLFO (const OrbelleLFO&) = delete;
    OrbelleLFO& operator= (const OrbelleLFO&) = delete;

    int getNbSliders() const override { return 0; }
    int getNbButtons() const override { return 0; }

    void prepareCoreToPlay (double sampleRate, int blockSize, bool highQuality,
                            bool* buttons, float* sliders, bool bypass, float** workBuffers) override;
    void processCore (double sampleRate, int numSamples, bool highQuality,
                      bool* buttons, float* sliders, bool bypass, float** workBuffers) override;
    // data[0] = the running speed as a knob position in [0, 1].
    void getCoreProcessorData (double* data, int count) override;

private:
    void allocateIncrements (int blockSize);
    // What a prepare does besides sizing the increments and filling the
    // control buffer: the phase and the smoothers restarted for the rate.
    // The smoothers are redesigned in place: nothing is allocated.
    void designForRate (double sampleRate, float ramp, bool bypass);
    void steerGlide (double samplePeriod, double increment, float ramp, bool bypass);
    // The oscillator's block: control[0..n) and the measured rate.
    void runOscillator (double sampleRate, int n, const float* sliders, bool bypass, float* control);
    void writeTriangle (float* control, double increment, float depth, int numSamples);

    double phase = 0.0;                       // cycles, in [0, 1)
    std::atomic<double> measuredRate { 0.0 }; // Hz of the last block; read by the editor
    float lastRamp = 0.0f;
    bool lastBypass = false;
    int allocatedSamples = 0;
    std::unique_ptr<ZIIRFilter> rateSmoother;   // glides the phase increment
    std::unique_ptr<ZIIRFilter> outputSmoother; // smooths the control signal
    double* increments = nullptr;               // 64-byte aligned, 8 x allocatedSamples
    // After a prepare at an unusable rate the pedals spend their warm-up on
    // the rest level before they play; the oscillator stands at its start
    // meanwhile, so that both begin together as after a prepare at the rate.
    DeferredWarmUp deferredWarmUp;

    static_assert (std::atomic<double>::is_always_lock_free,
                   "the editor reads the measured rate while the audio thread writes it");
};
