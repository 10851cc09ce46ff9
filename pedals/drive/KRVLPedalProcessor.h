#pragma once

#include <memory>

#include "core/PedalProcessor.h"
#include "core/PedalWarmUp.h"
#include "dsp/ZIIRFilter.h"
#include "pedals/drive/CabSimProcessor.h"

// What the drive and high-gain pedals share, one instance per channel.
//
// The frame owns and runs, in this order per block:
//   rate check (silence at an unusable rate; when no prepare had a usable
//   rate, everything designed and the warm-up spread over the next blocks) →
//   factor check → [front end] → gain pair (cross-faded) → zero-stuffing →
//   upFilter → [distortion core, oversampled] → downFilter → decimation →
//   equaliser pair (cross-faded) → level taper and ramp → output shelf →
//   cabinet (while buttons[0] is on)
// plus the oversampling rule, the fade bookkeeping, the warm-up on prepare
// (or after it, see DeferredWarmUp) and the handling of missing work buffers.
//
// A pedal fills the bracketed seams and owns the filters behind them:
//   designFrontEnd          base-rate filters before the gain pair
//   designGainFilter        the gain pair's design, any order (the frame
//                           creates the pair with the order the pedal gives)
//   designDistortionCore    the oversampled filters between the stages
//   processFrontEnd         runs before the gain pair, on the base-rate block
//   processDistortionCore   runs on the oversampled block (waveshapers:
//                           applyWaveshaper with the pedal's constants)
// The equaliser, output shelf and eighth-order low-passes are the drive
// pedal's designs (SkarnelFilters) for every pedal of the family.
//
// Work buffers (the processor's): [0] the warm-up's silent block; [1] the
// oversampled signal, or a fading pair's old output; [2] and [3] waveshaper
// scratch, fade weights and the level ramp. A block of at least one sample
// without buffer 1, 2 or 3 (failed allocation) cannot be oversampled: it
// comes out silent and leaves every filter, fade and level as it was.
class KRVLPedalProcessor : public PedalProcessor, private KRVLPedal
{
public:
    enum XFPot
    {
        XFGain = 0,
        XFEq = 1
    };

    ~KRVLPedalProcessor() override;

    int getNbSliders() const override { return 5; }
    int getNbButtons() const override { return 1; }
    int getOverSamplingFactor (double sampleRate, bool highQuality) const override;

    void prepareToPlay (double sampleRate, int blockSize, bool highQuality,
                        bool* buttons, float* sliders, float** workBuffers) override;
    void processBlock (float* channelData, double sampleRate, int numSamples, bool highQuality,
                       bool* buttons, float* sliders, float** workBuffers) override;
    void releaseResources() override {}

    // Designs the filters for a base rate and oversampling factor; with all
    // false only the oversampled ones. Either way both pairs return to rest
    // with index 0 active, dropping a running fade without committing it.
    void initFilters (float gain, float bass, float middle, float treble,
                      double sampleRate, int factor, bool all);

    // One block of the pair pot selects: starts a fade (designing the
    // inactive filter for the given knob values) unless one runs, advances
    // it, and commits the pending values when it ends.
    void doCrossFade (float* data, int numSamples, double sampleRate, int& active, bool& fading, int& fadePos,
                      XFPot pot, float gain, float bass, float middle, float treble, float** workBuffers);

    // Silent blocks run through the chain by prepareToPlay: half a second's
    // worth, at least one.
    static int warmUpBlockCount (double sampleRate, int blockSize) noexcept
    {
        return ::warmUpBlockCount (sampleRate, blockSize);
    }

protected:
    explicit KRVLPedalProcessor (int gainFilterOrder);

    virtual void designFrontEnd (double sampleRate) = 0;
    virtual void designGainFilter (ZIIRFilter* filter, double sampleRate, float gain) = 0;
    virtual void designDistortionCore (double oversampledRate) = 0;
    virtual void processFrontEnd (float* x, int n) noexcept = 0;
    virtual void processDistortionCore (float* x, float* scratch1, float* scratch2, int n) noexcept = 0;

    static void designEqualiser (ZIIRFilter* filter, double sampleRate, float bass, float middle, float treble);

    // What a prepare does before its warm-up: every filter designed for the
    // rate (the cabinet's too), the knobs committed, the resampling phases
    // reset. Filters are redesigned in place, so it allocates nothing and may
    // run on the audio thread.
    void designForRate (double sampleRate, bool highQuality, const float* sliders);

    std::unique_ptr<CabSimProcessor> cabSim;
    std::unique_ptr<ZIIRFilter> gainFilters[2];
    std::unique_ptr<ZIIRFilter> eqFilters[2];
    std::unique_ptr<ZIIRFilter> outputFilter;
    std::unique_ptr<ZIIRFilter> upFilter;
    std::unique_ptr<ZIIRFilter> downFilter;

    int overSamplingFactor = 1;
    int crossFadeLength = 500;
    float crossFadeStep = 0.000125f;
    int gainActive = 0;
    int gainFadePos = 0;
    bool gainFading = false;
    int eqActive = 0;
    int eqFadePos = 0;
    bool eqFading = false;
    int upPhase = 0;
    int downPhase = 0;
    float gainValue = 0.0f, bassValue = 0.0f, middleValue = 0.0f, trebleValue = 0.0f, levelValue = 0.0f;
    float pendingGain = 0.0f, pendingBass = 0.0f, pendingMiddle = 0.0f, pendingTreble = 0.0f;

private:
    // The chain from the factor check to the cabinet, on a block at a usable
    // rate the filters were designed for.
    void runChain (float* x, double sampleRate, int n, bool highQuality, bool* buttons, float* sliders,
                   float** workBuffers);
    // Silence through the chain on the committed knobs, and silence out.
    void runDeferredWarmUp (float* x, double sampleRate, int n, bool highQuality, float** workBuffers);

    // Whether a block at a usable rate must design everything itself: the
    // factor check alone redesigns only the oversampled filters.
    DeferredWarmUp deferredWarmUp;
    bool warmUpCabSim = false; // the switch as the warm-up began
};
