#pragma once

#include "core/PedalProcessor.h"
#include "core/PedalWarmUp.h"
#include "dsp/ZIIRFilter.h"
#include "pedals/phaser/OrbelleAllPassNetwork.h"

#include <memory>

// The phaser's per-channel pedal: the six-stage all-pass network driven by
// the control signal that OrbelleLFO wrote into work buffer 1, summed one to
// one with the dry signal and shaped by a fixed first-order output filter.
// The knobs act only through the control signal.
//
// Work buffers (4 x block size floats each): 0 silent warm-up channel,
// 1 control signal (read), 2 and 3 the transistor model's per-sample Z and
// Y, 4 the dry copy.
class OrbelleProcessor : public PedalProcessor, private OrbellePedal
{
public:
    OrbelleProcessor();
    ~OrbelleProcessor() override;

    OrbelleProcessor (const OrbelleProcessor&) = delete;
    OrbelleProcessor& operator= (const OrbelleProcessor&) = delete;

    int getNbSliders() const override { return 4; }
    int getNbButtons() const override { return 0; }

    void prepareToPlay (double sampleRate, int blockSize, bool highQuality,
                        bool* buttons, float* sliders, float** workBuffers) override;
    void processBlock (float* channelData, double sampleRate, int numSamples, bool highQuality,
                       bool* buttons, float* sliders, float** workBuffers) override;
    void releaseResources() override {}

    double getStageResistance (int stage) const noexcept { return network.getResistance (stage); }

private:
    // What a prepare does before its warm-up: the stages back at rest and
    // the output filter designed for the rate, in place (no allocation).
    void designForRate (double sampleRate);
    // The network and the output filter on data[0..n); control + offset is
    // its control signal.
    void play (float* data, int offset, int n, double samplePeriod, float** workBuffers) noexcept;
    void runNetwork (float* data, const float* control, float* currentScale, float* exponentCoefficient,
                     float* dry, int n, double samplePeriod) noexcept;
    void runNetworkOnStackScratch (float* data, const float* control, int n, double samplePeriod) noexcept;

    OrbelleAllPassNetwork network;
    std::unique_ptr<ZIIRFilter> outputFilter;
    DeferredWarmUp deferredWarmUp;
};
