// The phaser's bound: its first all-pass stage on the block, both channels in
// lanes, under the control signal the oscillator makes at the default knobs.
// The control level and its Z and Y are made in advance (a second's worth,
// repeating): the pedal makes them block-wise, outside the stages' chain.

#include "benchmarks/bounds/RecursionBound.h"
#include "benchmarks/bounds/TwoLaneOrbelleStage.h"
#include "pedals/phaser/OrbelleJfetVectors.h"
#include "pedals/phaser/OrbelleLFO.h"

#include <vector>

namespace bounds
{
namespace
{
class OrbelleRecursionBound final : public RecursionBound
{
public:
    std::string pedal() const override { return "Orbelle"; }

    void prepare (double sampleRate, int maxBlock) override
    {
        T = 1.0 / sampleRate;
        makeControl (sampleRate);
        stage.reset();
        position = 0;
        out.assign (2 * (std::size_t) maxBlock, 0.0f);
    }

    void process (const float* left, const float* right, int n) noexcept override
    {
        const int length = (int) control.size();
        for (int i = 0; i < n; ++i)
        {
            const Lanes y = stage.step (Lanes { (double) left[i], (double) right[i] }, (double) control[(size_t) position],
                                        (double) currentScale[(size_t) position],
                                        (double) exponentCoefficient[(size_t) position], T);
            out[2 * (size_t) i] = (float) y[0];
            out[2 * (size_t) i + 1] = (float) y[1];
            if (++position == length)
                position = 0;
        }
    }

    const float* outputs() const noexcept override { return out.data(); }

private:
    void makeControl (double sampleRate)
    {
        constexpr int chunk = 512;
        const int chunks = (int) (sampleRate / chunk) + 1;
        std::vector<float> work[4];
        float* pointers[4];
        for (int b = 0; b < 4; ++b)
        {
            work[b].assign (4 * chunk, 0.0f);
            pointers[b] = work[b].data();
        }
        float sliders[4] = { 0.5f, 0.5f, 0.5f, 0.5f }; // speed, bias, depth, ramp: the defaults
        bool noButton = false;
        OrbelleLFO lfo;
        lfo.prepareCoreToPlay (sampleRate, chunk, true, &noButton, sliders, false, pointers);
        control.clear();
        for (int c = 0; c < chunks; ++c)
        {
            lfo.processCore (sampleRate, chunk, true, &noButton, sliders, false, pointers);
            control.insert (control.end(), pointers[1], pointers[1] + chunk);
        }
        currentScale.resize (control.size());
        exponentCoefficient.resize (control.size());
        OrbelleJfetVectors::computeCurrentScale (control.data(), currentScale.data(), (int) control.size());
        OrbelleJfetVectors::computeExponentCoefficient (control.data(), exponentCoefficient.data(), (int) control.size());
    }

    double T = 1.0 / 48000.0;
    std::vector<float> control, currentScale, exponentCoefficient;
    int position = 0;
    TwoLaneOrbelleStage stage;
    std::vector<float> out;
};
} // namespace

std::unique_ptr<RecursionBound> makeOrbelleRecursionBound()
{
    return std::make_unique<OrbelleRecursionBound>();
}
} // namespace bounds
