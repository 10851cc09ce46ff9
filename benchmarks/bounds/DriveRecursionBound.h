/*
 * Runs a drive pedal's coupling filter as a two-lane direct form at the oversampled rate, as a
 * RecursionBound. prepare must come before process. It picks the oversampling factor for the rate,
 * designs the recursion from Design's coefficients at factor times the rate, and sizes the output.
 * Each input frame then drives factor steps of the recursion, and every step writes one
 * interleaved left/right pair.
 */
#pragma once

// The drive pedals' bound: their coupling band-pass at the oversampled rate,
// over the zero-stuffed block, both channels in lanes.

#include "benchmarks/bounds/RecursionBound.h"
#include "benchmarks/bounds/TwoLaneDirectForm.h"
#include "dsp/ZIIRFilter_vDSP.h"
#include "pedals/drive/Oversampling.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace bounds
{
// Design (oversampledRate) gives the filter's unnormalised coefficients.
template <int Order, typename Design>
class DriveRecursionBound final : public RecursionBound
{
public:
    DriveRecursionBound (std::string pedalName, Design designFor) : name (std::move (pedalName)), design (designFor) {}

    std::string pedal() const override { return name; }

    void prepare (double sampleRate, int maxBlock) override
    {
        factor = overSamplingFactorFor (sampleRate, true);
        const auto coeffs = design (factor * sampleRate);
        recursion.design (coeffs.data(), ZIIRFilter_vDSP::flushBelow);
        // Two floats per oversampled sample. For example, maxBlock 512 at factor 12 gives 12288
        // floats, so n must not exceed maxBlock.
        out.assign (2 * (std::size_t) maxBlock * (std::size_t) factor, 0.0f);
    }

    void process (const float* left, const float* right, int n) noexcept override
    {
        float* o = out.data();
        for (int i = 0; i < n; ++i)
        {
            Lanes input { (double) left[i], (double) right[i] };
            for (int p = 0; p < factor; ++p, o += 2)
            {
                const Lanes y = recursion.step (input);
                o[0] = (float) y[0];
                o[1] = (float) y[1];
                // Only the first of the factor steps sees the frame's samples; the rest see zero,
                // as in the zero-stuffed block. At factor 12 that is one sample, then eleven
                // zeros.
                input = both (0.0);
            }
        }
    }

    const float* outputs() const noexcept override { return out.data(); }

private:
    std::string name;
    Design design;
    int factor = 1;
    TwoLaneDirectForm<Order> recursion;
    std::vector<float> out;
};
} // namespace bounds
