#pragma once

// The interface between the plug-in processor and a product's signal
// processing. The processor owns one instance per audio channel (and, in
// products that need one, a core processor that runs once per block).
//
// Contract the processor keeps towards every implementation:
//  - buttons and sliders point at the caller's per-call copies of the
//    parameter mirrors; keep values, never the pointers;
//  - 1 <= numSamples <= prepared block size on every processBlock call;
//  - workBuffers are the processor's 64-byte aligned scratch buffers with
//    undefined contents; any of them may be null after a failed allocation;
//  - prepareToPlay and processBlock never run at the same time.
class PedalProcessor
{
public:
    virtual ~PedalProcessor() = default;

    virtual int getNbSliders() const = 0;
    virtual int getNbButtons() const = 0;
    virtual int getOverSamplingFactor (double /*sampleRate*/, bool /*highQuality*/) const { return 1; }

    virtual void prepareToPlay (double /*sampleRate*/, int /*blockSize*/, bool /*highQuality*/,
                                bool* /*buttons*/, float* /*sliders*/, float** /*workBuffers*/) {}
    virtual void processBlock (float* /*channelData*/, double /*sampleRate*/, int /*numSamples*/, bool /*highQuality*/,
                               bool* /*buttons*/, float* /*sliders*/, float** /*workBuffers*/) {}
    virtual void releaseResources() {}

    virtual void prepareCoreToPlay (double /*sampleRate*/, int /*blockSize*/, bool /*highQuality*/,
                                    bool* /*buttons*/, float* /*sliders*/, bool /*bypass*/, float** /*workBuffers*/) {}
    virtual void processCore (double /*sampleRate*/, int /*numSamples*/, bool /*highQuality*/,
                              bool* /*buttons*/, float* /*sliders*/, bool /*bypass*/, float** /*workBuffers*/) {}
    virtual void getCoreProcessorData (double* /*data*/, int /*count*/) {}
};

// Empty family markers, privately inherited by the pedal classes.
class KRVLPedal {};
class OrbellePedal {};
