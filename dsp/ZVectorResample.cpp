// Biquad cascades around a change of rate by a whole factor f: the
// anti-imaging cascade over a zero-stuffed signal (one input in f is not
// zero) and the anti-aliasing cascade whose output is kept at one sample in f.
//
// Both run the cascade one group of f samples at a time, as a linear map of
// the state at the group's start (the delay layout of ZVectorBiquadSetup.h,
// in double) and of the group's inputs, made once per factor by running the
// recursion on unit states and inputs:
// - upsampling: a group's f outputs and its end state from the state and the
//   one input, instead of f steps of every section over mostly zeros;
// - downsampling: the kept output and the end state from the state and the f
//   inputs, instead of f outputs of which f − 1 are thrown away.
// The map is the recursion's own, computed in double with another order of
// operations: the same filter to rounding, as the wide kernel of
// ZVectorBiquad.cpp is. Between calls the state rests in the float delay array
// as for biquad. Without AVX2, for longer cascades or larger factors the
// runs fall back on stuffing (or filtering) the whole signal and biquad.

#include "dsp/ZVectorBiquadSetup.h"
#include "dsp/ZVectorKernels.h"
#include "dsp/ZVectorSimd.h"
#include "dsp/ZVector_vDSP.h"

#include <cstring>

namespace ZVector
{
namespace
{
constexpr int rows = CascadeSetup::resamplingRows;
constexpr int maxStateValues = 2 * CascadeSetup::maxResamplingSections + 2;

#if ZVECTOR_X86
// One step of the cascade in double, direct form I per section; state in the
// delay layout. Returns the cascade's output.
double step (const double* k, int sections, double* state, double input) noexcept
{
    double v = input;
    for (int s = 0; s < sections; ++s)
    {
        const double* q = k + 5 * s;
        const double y = q[0] * v + q[1] * state[2 * s] + q[2] * state[2 * s + 1] - q[3] * state[2 * s + 2]
                         - q[4] * state[2 * s + 3];
        state[2 * s + 1] = state[2 * s];
        state[2 * s] = v;
        v = y;
    }
    state[2 * sections + 1] = state[2 * sections];
    state[2 * sections] = v;
    return v;
}

// The state's first two values (the cascade input's last two samples) are
// not part of the forms' rows: after a group they are its last two inputs,
// known as they are. Rows hold the sections' outputs' histories instead.
constexpr int historyRows = 2 * CascadeSetup::maxResamplingSections; // padded to two vectors

// Upsampling form, per column (each state value, then the group's input):
// the group's f outputs in rows 0..11, then the end state's section
// histories (state values 2..) in rows 12..19.
constexpr int upColumn = rows + historyRows;
static_assert ((2 * CascadeSetup::maxResamplingSections + 3) * upColumn <= CascadeSetup::upsamplingValues,
               "the upsampling form fits its room");

void buildUpsampling (CascadeSetup& setup, int factor) noexcept
{
    const int values = 2 * setup.sections + 2;
    for (int column = 0; column <= values; ++column)
    {
        double* c = setup.upsampling + upColumn * column;
        std::memset (c, 0, sizeof (double) * upColumn);
        double state[maxStateValues] = {};
        if (column < values)
            state[column] = 1.0;
        for (int j = 0; j < factor; ++j)
            c[j] = step (setup.coefficients, setup.sections, state, j == 0 && column == values ? 1.0 : 0.0);
        for (int m = 2; m < values; ++m)
            c[rows + m - 2] = state[m];
    }
    setup.upsamplingFactor = factor;
}

// Downsampling form, per column (each state value, then each of the group's
// f inputs): the end state's section histories in rows 0..7; after the
// columns, the group's first output as a function of the state (values
// entries, padded to 12) and of the first input (one more).
constexpr int downColumn = historyRows;
static_assert ((2 * CascadeSetup::maxResamplingSections + 2 + CascadeSetup::maxResamplingFactor) * downColumn + rows + 4
                   <= CascadeSetup::downsamplingValues,
               "the downsampling form fits its room");

void buildDownsampling (CascadeSetup& setup, int factor) noexcept
{
    const int values = 2 * setup.sections + 2;
    double* output = setup.downsampling + downColumn * (values + factor);
    std::memset (output, 0, sizeof (double) * (rows + 4));
    for (int column = 0; column < values + factor; ++column)
    {
        double* c = setup.downsampling + downColumn * column;
        std::memset (c, 0, sizeof (double) * downColumn);
        double state[maxStateValues] = {};
        if (column < values)
            state[column] = 1.0;
        for (int j = 0; j < factor; ++j)
        {
            const double y = step (setup.coefficients, setup.sections, state, column == values + j ? 1.0 : 0.0);
            if (j == 0 && column <= values)
                output[column < values ? column : rows] = y;
        }
        for (int m = 2; m < values; ++m)
            c[m - 2] = state[m];
    }
    setup.downsamplingFactor = factor;
}

bool hasResamplingKernels (const CascadeSetup& setup, int factor) noexcept
{
    return ZVECTOR_X86 != 0 && kernels::machineLevel() == kernels::Level::avx2 && setup.upsampling != nullptr
           && factor >= 2 && factor <= CascadeSetup::maxResamplingFactor;
}

ZVECTOR_AVX2 inline void loadState (const float* delay, int values, double* state) noexcept
{
    for (int m = 0; m < rows; ++m)
        state[m] = m < values ? (double) delay[m] : 0.0;
}

ZVECTOR_AVX2 inline void storeState (const double* state, int values, float* delay) noexcept
{
    for (int m = 0; m < values; ++m)
        delay[m] = (float) state[m];
}

// n groups: x[i] is the input at the start of group i, out receives n·f
// outputs. The input's column first: only the state's columns wait for the
// group before; the input history's columns only when it is not silent
// (after the first group it is, for f >= 3). Accumulators are named, not
// indexed, so that they stay in registers.
ZVECTOR_AVX2 void upsampleAvx2 (const CascadeSetup& setup, float* delay, const float* x, int n, int factor,
                                float* out) noexcept
{
    const int values = 2 * setup.sections + 2;
    alignas (32) double state[rows];
    alignas (32) double outputs[rows];
    loadState (delay, values, state);
    const double* form = setup.upsampling;
    const double* input = form + upColumn * values;
    for (int i = 0; i < n; ++i)
    {
        const __m256d u = _mm256_set1_pd ((double) x[i]);
        __m256d o0 = _mm256_mul_pd (_mm256_load_pd (input), u);
        __m256d o1 = _mm256_mul_pd (_mm256_load_pd (input + 4), u);
        __m256d o2 = _mm256_mul_pd (_mm256_load_pd (input + 8), u);
        __m256d s0 = _mm256_mul_pd (_mm256_load_pd (input + rows), u);
        __m256d s1 = _mm256_mul_pd (_mm256_load_pd (input + rows + 4), u);
        const int first = state[0] != 0.0 || state[1] != 0.0 ? 0 : 2;
        for (int m = first; m < values; ++m)
        {
            const __m256d v = _mm256_broadcast_sd (state + m);
            const double* c = form + upColumn * m;
            o0 = _mm256_fmadd_pd (_mm256_load_pd (c), v, o0);
            o1 = _mm256_fmadd_pd (_mm256_load_pd (c + 4), v, o1);
            o2 = _mm256_fmadd_pd (_mm256_load_pd (c + 8), v, o2);
            s0 = _mm256_fmadd_pd (_mm256_load_pd (c + rows), v, s0);
            s1 = _mm256_fmadd_pd (_mm256_load_pd (c + rows + 4), v, s1);
        }
        _mm256_storeu_pd (state + 2, s0);
        _mm256_storeu_pd (state + 6, s1);
        // The group's last two inputs: zeros, or the input itself at f = 2.
        state[0] = 0.0;
        state[1] = factor == 2 ? (double) x[i] : 0.0;
        if (factor == rows)
        {
            float* y = out + rows * i;
            _mm_storeu_ps (y, _mm256_cvtpd_ps (o0));
            _mm_storeu_ps (y + 4, _mm256_cvtpd_ps (o1));
            _mm_storeu_ps (y + 8, _mm256_cvtpd_ps (o2));
        }
        else
        {
            _mm256_store_pd (outputs, o0);
            _mm256_store_pd (outputs + 4, o1);
            _mm256_store_pd (outputs + 8, o2);
            for (int j = 0; j < factor; ++j)
                out[factor * i + j] = (float) outputs[j];
        }
    }
    storeState (state, values, delay);
}

// n groups of f inputs from in; x[i] receives each group's first output. The
// output first (from the state and the first input), then the new state: the
// inputs' columns in two sets of sums, then the state's.
ZVECTOR_AVX2 void downsampleAvx2 (const CascadeSetup& setup, float* delay, const float* in, int n, int factor,
                                  float* x) noexcept
{
    const int values = 2 * setup.sections + 2;
    alignas (32) double state[rows];
    loadState (delay, values, state);
    const double* form = setup.downsampling;
    const double* inputs = form + downColumn * values;
    const double* output = form + downColumn * (values + factor);
    for (int i = 0; i < n; ++i)
    {
        const float* group = in + factor * i;
        __m256d y = _mm256_mul_pd (_mm256_load_pd (output), _mm256_load_pd (state));
        y = _mm256_fmadd_pd (_mm256_load_pd (output + 4), _mm256_load_pd (state + 4), y);
        y = _mm256_fmadd_pd (_mm256_load_pd (output + 8), _mm256_load_pd (state + 8), y);
        const __m128d half = _mm_add_pd (_mm256_castpd256_pd128 (y), _mm256_extractf128_pd (y, 1));
        const double kept = _mm_cvtsd_f64 (_mm_add_sd (half, _mm_unpackhi_pd (half, half))) + output[rows] * (double) group[0];
        x[i] = (float) kept;

        __m256d a0 = _mm256_setzero_pd(), a1 = _mm256_setzero_pd();
        __m256d b0 = _mm256_setzero_pd(), b1 = _mm256_setzero_pd();
        int j = 0;
        for (; j + 2 <= factor; j += 2)
        {
            const __m256d u = _mm256_set1_pd ((double) group[j]);
            const __m256d w = _mm256_set1_pd ((double) group[j + 1]);
            const double* c = inputs + downColumn * j;
            a0 = _mm256_fmadd_pd (_mm256_load_pd (c), u, a0);
            a1 = _mm256_fmadd_pd (_mm256_load_pd (c + 4), u, a1);
            b0 = _mm256_fmadd_pd (_mm256_load_pd (c + downColumn), w, b0);
            b1 = _mm256_fmadd_pd (_mm256_load_pd (c + downColumn + 4), w, b1);
        }
        if (j < factor)
        {
            const __m256d u = _mm256_set1_pd ((double) group[j]);
            const double* c = inputs + downColumn * j;
            a0 = _mm256_fmadd_pd (_mm256_load_pd (c), u, a0);
            a1 = _mm256_fmadd_pd (_mm256_load_pd (c + 4), u, a1);
        }
        for (int m = 0; m < values; m += 2) // values is even
        {
            const __m256d u = _mm256_broadcast_sd (state + m);
            const __m256d w = _mm256_broadcast_sd (state + m + 1);
            const double* c = form + downColumn * m;
            a0 = _mm256_fmadd_pd (_mm256_load_pd (c), u, a0);
            a1 = _mm256_fmadd_pd (_mm256_load_pd (c + 4), u, a1);
            b0 = _mm256_fmadd_pd (_mm256_load_pd (c + downColumn), w, b0);
            b1 = _mm256_fmadd_pd (_mm256_load_pd (c + downColumn + 4), w, b1);
        }
        _mm256_storeu_pd (state + 2, _mm256_add_pd (a0, b0));
        _mm256_storeu_pd (state + 6, _mm256_add_pd (a1, b1));
        // The cascade input's last two samples: the group's last two inputs.
        state[0] = (double) group[factor - 1];
        state[1] = (double) group[factor - 2];
    }
    storeState (state, values, delay);
}
#endif
} // namespace

void biquadUpsample (BiquadSetup* setup, float* delay, const float* x, int n, int factor, float* out) noexcept
{
    if (setup == nullptr || delay == nullptr || x == nullptr || out == nullptr || n < 1 || factor < 1)
        return;
#if ZVECTOR_X86
    if (hasResamplingKernels (*setup, factor))
    {
        if (setup->upsamplingFactor != factor)
            buildUpsampling (*setup, factor);
        return upsampleAvx2 (*setup, delay, x, n, factor, out);
    }
#endif
    const int count = n * factor;
    std::memset (out, 0, sizeof (float) * (size_t) count);
    for (int i = 0; i < n; ++i)
        out[i * factor] = x[i];
    biquad (setup, delay, out, out, count);
}

void biquadDownsample (BiquadSetup* setup, float* delay, float* in, int n, int factor, float* x) noexcept
{
    if (setup == nullptr || delay == nullptr || in == nullptr || x == nullptr || n < 1 || factor < 1)
        return;
#if ZVECTOR_X86
    if (hasResamplingKernels (*setup, factor))
    {
        if (setup->downsamplingFactor != factor)
            buildDownsampling (*setup, factor);
        return downsampleAvx2 (*setup, delay, in, n, factor, x);
    }
#endif
    biquad (setup, delay, in, in, n * factor);
    for (int i = 0; i < n; ++i)
        x[i] = in[i * factor];
}
} // namespace ZVector
