/*
 * Defines the two test products and the recording pedal and core they create. select() picks which
 * product thisProduct() returns and resets the pedal counter and event log. Pedals are numbered by
 * creation order modulo 2, and their constructors, like the core's, register them in file-level
 * slots read by pedal() and core(). On each prepare or process call the recorders log the event,
 * copy their inputs, check the work buffers against the product's factors, and overwrite them so
 * an undersized one shows. In the core product, the core writes its block count into work buffer
 * 1, and the pedal reads it there.
 */
#include "tests/core/TestProduct.h"

#include "core/ZPedalsProduct.h"

#include <malloc.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "core/ScopedFlushToZero.h"

namespace TestProduct
{
namespace
{
Variant selected = Variant::pedalWithButton;
RecordingPedal* pedals[2] = {};
int pedalsCreated = 0;
RecordingCore* theCore = nullptr;

std::unique_ptr<PedalProcessor> makePedal()
{
    const auto& product = thisProduct();
    // One button when the product names one, otherwise none.
    const int buttons = product.buttonName != nullptr ? 1 : 0;
    // Indices alternate 0, 1, 0, 1, so a third pedal takes over slot 0.
    return std::make_unique<RecordingPedal> (pedalsCreated++ % 2, product.numSliderIds, buttons);
}

std::unique_ptr<PedalProcessor> makeCore()
{
    return std::make_unique<RecordingCore>();
}

bool buffersFit (float** workBuffers, int numSamples)
{
    const auto& product = thisProduct();

    for (int i = 0; i < product.numWorkBuffers; ++i)
    {
        // Factor × samples × 4 bytes: a factor of 48 at 256 samples needs 49152 bytes.
        const auto bytes = (std::size_t) product.workBufferFactors[i] * (std::size_t) numSamples * sizeof (float);

        // malloc_usable_size is only meaningful for malloc-family memory, so buffers must come
        // from there.
        if (workBuffers[i] == nullptr || reinterpret_cast<std::uintptr_t> (workBuffers[i]) % 64 != 0
            || malloc_usable_size (workBuffers[i]) < bytes)
            return false;
    }

    return true;
}

// skipIndex 1 in the core product leaves the control signal in buffer 1 as the core wrote it.
void scribble (float** workBuffers, int numSamples, int skipIndex)
{
    // A pedal may use all of every buffer; fill them so an undersized one shows.
    const auto& product = thisProduct();

    for (int i = 0; i < product.numWorkBuffers; ++i)
        if (i != skipIndex && workBuffers[i] != nullptr)
            std::memset (workBuffers[i], 0x5a, (std::size_t) product.workBufferFactors[i] * (std::size_t) numSamples * sizeof (float));
}

const ZPedalsProduct pedalWithButton {
    "Testpedal", "Floorline - Testpedal",
    5, { "Gain", "Bass", "Middle", "Treble", "Level" }, "CabSim",
    4, { 4, 48, 48, 48, 0 },
    &makePedal, nullptr,
    nullptr, nullptr, nullptr
};

const ZPedalsProduct withCoreProcessor {
    "Testphaser", "Floorline - Testphaser",
    4, { "Speed", "Bias", "Depth", "Ramp", "Reserve" }, nullptr,
    5, { 4, 4, 4, 4, 4 },
    &makePedal, &makeCore,
    nullptr, nullptr, nullptr
};
} // namespace

void select (Variant variant)
{
    selected = variant;
    pedalsCreated = 0;
    log().clear();
}

void EventLog::add (Event event, int who) noexcept
{
    // Once 64 entries are held, further events are dropped and count stays at 64.
    if (count < (int) entries.size())
        entries[(std::size_t) count++] = { event, who };
}

EventLog& log()
{
    static EventLog instance;
    return instance;
}

RecordingPedal::RecordingPedal (int i, int sliders, int buttons)
    : index (i), nbSliders (sliders), nbButtons (buttons)
{
    pedals[index] = this;
}

RecordingPedal::~RecordingPedal()
{
    log().add (Event::pedalDestroyed, index);

    // Clears the slot only if a newer pedal with the same index has not taken it.
    if (pedals[index] == this)
        pedals[index] = nullptr;
}

void RecordingPedal::prepareToPlay (double sampleRate, int blockSize, bool,
                                    bool* buttons, float* sliders, float** workBuffers)
{
    log().add (Event::pedalPrepared, index);
    ++prepareCalls;
    preparedRate = sampleRate;
    preparedBlockSize = blockSize;
    // Reads false when no button pointer is passed.
    lastButton = buttons != nullptr && *buttons;
    lastButtonPointerValid = buttons != nullptr;
    std::memcpy (lastSliders, sliders, sizeof (float) * (std::size_t) nbSliders);
    workBuffersFit = buffersFit (workBuffers, blockSize);
}

void RecordingPedal::processBlock (float* channelData, double sampleRate, int numSamples, bool highQuality,
                                   bool* buttons, float* sliders, float** workBuffers)
{
    log().add (Event::pedalProcessed, index);
    ++processCalls;
    controlMode = ScopedFlushToZero::currentMode();
    lastNumSamples = numSamples;
    lastSampleRate = sampleRate;
    lastHighQuality = highQuality;
    lastButton = buttons != nullptr && *buttons;
    lastButtonPointerValid = buttons != nullptr;
    std::memcpy (lastSliders, sliders, sizeof (float) * (std::size_t) nbSliders);
    workBuffersFit = buffersFit (workBuffers, numSamples);

    const bool hasCore = thisProduct().createCoreProcessor != nullptr;

    // Only in the core product; the first and last samples are read before scribble overwrites the
    // buffers.
    if (hasCore && workBuffers[1] != nullptr)
    {
        controlFirst = workBuffers[1][0];
        controlLast = workBuffers[1][numSamples - 1];
    }

    scribble (workBuffers, numSamples, hasCore ? 1 : -1);

    // received keeps at most the first 4096 samples, but gain applies to all of them.
    for (int i = 0; i < numSamples; ++i)
    {
        if (i < maxRecordedSamples)
            received[i] = channelData[i];

        channelData[i] *= gain;
    }
}

RecordingCore::RecordingCore()
{
    theCore = this;
}

RecordingCore::~RecordingCore()
{
    log().add (Event::coreDestroyed, -1);

    if (theCore == this)
        theCore = nullptr;
}

void RecordingCore::prepareCoreToPlay (double, int blockSize, bool, bool* buttons, float* sliders, bool bypass,
                                       float** workBuffers)
{
    log().add (Event::corePrepared, -1);
    ++prepareCalls;
    lastBypass = bypass;
    // The core dereferences buttons, so callers must pass a non-null pointer.
    lastButton = *buttons;
    // Four sliders, matching the core product's slider count.
    std::memcpy (lastSliders, sliders, sizeof (float) * 4);

    // After prepare, buffer 1 reads -1 until the first processCore overwrites it.
    if (workBuffers[1] != nullptr)
        for (int i = 0; i < blockSize; ++i)
            workBuffers[1][i] = -1.0f;
}

void RecordingCore::processCore (double, int numSamples, bool, bool* buttons, float* sliders, bool bypass,
                                 float** workBuffers)
{
    log().add (Event::coreProcessed, -1);
    ++processCalls;
    lastNumSamples = numSamples;
    lastBypass = bypass;
    lastButton = *buttons;
    std::memcpy (lastSliders, sliders, sizeof (float) * 4);

    if (workBuffers[1] != nullptr)
        for (int i = 0; i < numSamples; ++i)
            workBuffers[1][i] = (float) processCalls;
}

void RecordingCore::getCoreProcessorData (double* data, int count)
{
    // Reports the block count in data[0] when there is room for at least one value.
    if (count > 0)
        data[0] = processCalls;
}

RecordingPedal* pedal (int index) { return pedals[index]; }
RecordingCore* core() { return theCore; }
} // namespace TestProduct

const ZPedalsProduct& thisProduct()
{
    using namespace TestProduct;
    // Any variant other than withCoreProcessor gets pedalWithButton.
    return selected == Variant::withCoreProcessor ? withCoreProcessor : pedalWithButton;
}
