#pragma once

#include "core/PedalProcessor.h"

#include <array>

// A product for the framework's tests. Two shapes share the executable; the
// selected one is what thisProduct() answers, and the processor reads it
// when constructed:
//  - pedalWithButton: 5 sliders, 1 button, work buffers 4/48/48/48 x n;
//  - withCoreProcessor: 4 sliders, no button, 5 work buffers of 4 x n and a
//    core processor that writes its control signal into buffer 1.
namespace TestProduct
{
enum class Variant { pedalWithButton, withCoreProcessor };

void select (Variant variant);

constexpr int maxRecordedSamples = 4096;

enum class Event { corePrepared, coreProcessed, pedalPrepared, pedalProcessed, coreDestroyed, pedalDestroyed };

// Order of calls across the core processor and both pedals (who = pedal index, -1 for the core).
struct EventLog
{
    struct Entry { Event event; int who; };
    std::array<Entry, 64> entries {};
    int count = 0;

    void add (Event event, int who) noexcept;
    void clear() noexcept { count = 0; }
};

EventLog& log();

// Records what the processor hands it and multiplies the channel by gain.
class RecordingPedal : public PedalProcessor
{
public:
    RecordingPedal (int index, int sliders, int buttons);
    ~RecordingPedal() override;

    int getNbSliders() const override { return nbSliders; }
    int getNbButtons() const override { return nbButtons; }

    void prepareToPlay (double sampleRate, int blockSize, bool highQuality,
                        bool* buttons, float* sliders, float** workBuffers) override;
    void processBlock (float* channelData, double sampleRate, int numSamples, bool highQuality,
                       bool* buttons, float* sliders, float** workBuffers) override;

    const int index, nbSliders, nbButtons;
    float gain = 1.0f;

    int prepareCalls = 0;
    int preparedBlockSize = -1;
    double preparedRate = 0.0;

    int processCalls = 0;
    int lastNumSamples = 0;
    double lastSampleRate = 0.0;
    bool lastHighQuality = false;
    float lastSliders[5] = {};
    bool lastButton = false;
    bool lastButtonPointerValid = false;
    // The block as it arrived, after the input level.
    float received[maxRecordedSamples] = {};
    // Floating-point control word while the pedal ran.
    unsigned long long controlMode = 0;
    // Every work buffer present, 64-byte aligned and large enough for the call.
    bool workBuffersFit = false;
    // First and last control sample found in buffer 1 (core-processor product).
    float controlFirst = 0.0f, controlLast = 0.0f;
};

// Core processor: writes the block number into buffer 1 as its control signal.
class RecordingCore : public PedalProcessor
{
public:
    RecordingCore();
    ~RecordingCore() override;

    int getNbSliders() const override { return 0; }
    int getNbButtons() const override { return 0; }

    void prepareCoreToPlay (double sampleRate, int blockSize, bool highQuality,
                            bool* buttons, float* sliders, bool bypass, float** workBuffers) override;
    void processCore (double sampleRate, int numSamples, bool highQuality,
                      bool* buttons, float* sliders, bool bypass, float** workBuffers) override;
    void getCoreProcessorData (double* data, int count) override;

    int prepareCalls = 0;
    int processCalls = 0;
    int lastNumSamples = 0;
    bool lastBypass = false;
    bool lastButton = true;
    float lastSliders[5] = {};
};

// The instances of the most recently constructed processor.
RecordingPedal* pedal (int index);
RecordingCore* core();
} // namespace TestProduct
