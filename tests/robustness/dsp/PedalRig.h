#pragma once

#include "core/PedalProcessor.h"

#include <cstdlib>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

// Implemented by pedals whose processBlock calls a test counts.
struct BlockCount
{
    virtual ~BlockCount() = default;
    int blocks = 0;
};

// One channel's pedal (and the core processor that feeds it, where the
// product has one) with the work buffers and knob copies the plug-in
// processor would hand it.
struct PedalKind
{
    std::string name;
    std::function<std::unique_ptr<PedalProcessor>()> createPedal;
    std::function<std::unique_ptr<PedalProcessor>()> createCore;  // empty when none
    std::vector<int> workBufferFactors;                            // floats per buffer = factor x block size
};

inline void PrintTo (const PedalKind& kind, std::ostream* os)
{
    *os << kind.name;
}

class PedalRig
{
public:
    explicit PedalRig (const PedalKind& kind) : kind (kind), pedal (kind.createPedal())
    {
        if (kind.createCore)
            core = kind.createCore();
    }

    ~PedalRig() { freeBuffers(); }

    PedalRig (const PedalRig&) = delete;
    PedalRig& operator= (const PedalRig&) = delete;

    void prepare (double rate, int blockSize)
    {
        sampleRate = rate;
        freeBuffers();

        for (int factor : kind.workBufferFactors)
        {
            const auto bytes = ((size_t) factor * (size_t) blockSize * sizeof (float) + 63) / 64 * 64;
            buffers.push_back (static_cast<float*> (std::aligned_alloc (64, bytes)));
        }

        if (core != nullptr)
            core->prepareCoreToPlay (rate, blockSize, true, &button, sliders, false, buffers.data());

        pedal->prepareToPlay (rate, blockSize, true, &button, sliders, buffers.data());
    }

    void process (float* data, int n)
    {
        if (core != nullptr)
            core->processCore (sampleRate, n, true, &button, sliders, false, buffers.data());

        pedal->processBlock (data, sampleRate, n, true, &button, sliders, buffers.data());
    }

    // What the core processor hands the editor (the phaser's running speed);
    // 0 for a pedal without one.
    double coreData()
    {
        double value = 0.0;
        if (core != nullptr)
            core->getCoreProcessorData (&value, 1);
        return value;
    }

    // The rate the host reports from now on, without a prepare.
    void setRate (double rate) { sampleRate = rate; }

    // The pedal's processBlock calls so far, when it counts them; else -1.
    int pedalBlocks() const
    {
        const auto* count = dynamic_cast<const BlockCount*> (pedal.get());
        return count != nullptr ? count->blocks : -1;
    }

    float sliders[5] { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
    bool button = false;

private:
    void freeBuffers()
    {
        for (float* b : buffers)
            std::free (b);

        buffers.clear();
    }

    const PedalKind& kind;
    std::unique_ptr<PedalProcessor> pedal, core;
    std::vector<float*> buffers;
    double sampleRate = 48000.0;
};
