// The phaser's floor: the oscillator's control signal (two recursive
// smoothers and the triangle), the transistor model's block-wise Z and Y
// vectors (once per block: both channels share the control signal), then per
// channel the six-stage network and the output filter. The dry copy and the
// wet-and-dry sum are left out.

#include "benchmarks/floors/FloorScratch.h"
#include "benchmarks/floors/PedalFloor.h"

#include "dsp/ZIIRFilter.h"
#include "pedals/phaser/OrbelleAllPassNetwork.h"
#include "pedals/phaser/OrbelleJfetVectors.h"
#include "pedals/phaser/OrbelleLFO.h"

namespace floors
{
namespace
{
struct OrbelleChannel
{
    void prepare (double rate)
    {
        network.reset();
        ZIIRFilter::createFilter (output, 1, false);
        // The pedal's output filter: gain 0.66025 at DC, 0.475 at Nyquist.
        const double T = 1.0 / rate, G = 0.475, rc = 0.036660000000000005;
        const double coeffs[] = { G * (-rc - 13900.0 * T), G * (rc - 13900.0 * T), -rc - 10000.0 * T, rc - 10000.0 * T };
        output->setCoeffIIRFilter (coeffs);
    }

    OrbelleAllPassNetwork network;
    std::unique_ptr<ZIIRFilter> output;
};

class OrbelleFloor final : public PedalFloor
{
public:
    std::string pedal() const override { return "Orbelle"; }

    void prepare (double rate, int maxBlock) override
    {
        sampleRate = rate;
        for (auto& b : buffers)
            b.allocate (4 * maxBlock);
        for (int i = 0; i < 4; ++i)
            pointers[i] = buffers[i].get();
        lfo.prepareCoreToPlay (rate, maxBlock, true, &noButton, sliders, false, pointers);
        left.prepare (rate);
        right.prepare (rate);
    }

    void process (float* l, float* r, int n) noexcept override
    {
        lfo.processCore (sampleRate, n, true, &noButton, sliders, false, pointers);
        const float* control = pointers[1];
        OrbelleJfetVectors::computeCurrentScale (control, pointers[2], n);
        OrbelleJfetVectors::computeExponentCoefficient (control, pointers[3], n);
        const double T = 1.0 / sampleRate;
        for (auto [channel, data] : { std::pair { &left, l }, std::pair { &right, r } })
        {
            channel->network.process (data, control, pointers[2], pointers[3], n, T);
            channel->output->applyIIRFilter (data, n);
        }
    }

private:
    double sampleRate = 48000.0;
    float sliders[4] = { 0.5f, 0.5f, 0.5f, 0.5f }; // speed, bias, depth, ramp: the defaults
    bool noButton = false;
    FloorScratch buffers[4];
    float* pointers[4] {};
    OrbelleLFO lfo;
    OrbelleChannel left, right;
};
} // namespace

std::unique_ptr<PedalFloor> makeOrbelleFloor()
{
    return std::make_unique<OrbelleFloor>();
}
} // namespace floors
