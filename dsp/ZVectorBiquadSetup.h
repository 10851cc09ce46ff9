#pragma once

// What a biquad setup holds, shared by the cascade kernels. Besides the
// sections' coefficients it keeps, per section, the matrices that produce
// eight outputs at once from eight inputs and the section's state (the
// block form of the recursion used by the wide kernel).

namespace ZVector
{
struct CascadeSetup
{
    static constexpr int blockLength = 8;
    // Per section: the responses of the block's outputs to a unit value of
    // each of its inputs, then to a unit x1, x2, y1 and y2 of the state;
    // blockLength values each.
    static constexpr int blockValues = (blockLength + 4) * blockLength;

    int sections = 0;
    double* coefficients = nullptr; // 5 per section: b0, b1, b2, a1, a2
    double* block = nullptr;        // blockValues per section, 32-byte aligned

    // The whole cascade over one group of `factor` samples as a linear map of
    // its state (the delay layout below, in double) and the group's inputs:
    // the block forms of the resampling runs (ZVectorResample.cpp), made on
    // first use for a factor and dropped when the coefficients change. Only
    // for cascades of up to maxResamplingSections sections.
    static constexpr int maxResamplingSections = 4;
    static constexpr int maxResamplingFactor = 12;
    static constexpr int resamplingRows = 12; // state values and outputs, padded
    static constexpr int upsamplingValues = (2 * maxResamplingSections + 3) * 2 * resamplingRows;
    static constexpr int downsamplingValues = (2 * maxResamplingSections + 2 + maxResamplingFactor) * resamplingRows;
    double* upsampling = nullptr;   // upsamplingValues, 32-byte aligned, or null
    double* downsampling = nullptr; // downsamplingValues, 32-byte aligned, or null
    int upsamplingFactor = 0;       // factor upsampling was made for; 0: none
    int downsamplingFactor = 0;
};

struct BiquadSetup : CascadeSetup
{
};

struct BiquadSetupD : CascadeSetup
{
};

// Delay array layout (2·S+2 values): [0] and [1] the cascade input's last two
// samples, then per section s its output's last two samples at [2+2s] and
// [3+2s]. A section's output history is the next section's input history,
// so the direct form I of every section fits in that array.
} // namespace ZVector
