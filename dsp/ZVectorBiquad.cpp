// Biquad cascades, computed in double precision for both sample types: the
// drive pedal's high-Q sections at several hundred kilohertz need it to keep
// their stop band, and the cost over float is small next to the recursion's
// latency. The state lives in the caller's delay array between calls (see
// ZVectorBiquadSetup.h for its layout) and in locals during a call.
//
// Two kernels:
// - one sample at a time, every section in turn, direct form I. Each
//   section's recursion is its own dependency chain, so the processor
//   overlaps the sections of neighbouring samples;
// - with AVX2, eight samples at a time, one section after the other over a
//   chunk held in double: y[0..7] is a fixed linear map of x[0..7] and the
//   section's state (x1, x2, y1, y2). Only the state terms depend on the
//   previous eight outputs, so the recursion's latency is paid once per
//   eight samples instead of once per sample.

#include "dsp/ZVectorBiquadSetup.h"
#include "dsp/ZVectorKernels.h"
#include "dsp/ZVectorSimd.h"
#include "dsp/ZVector_vDSP.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace ZVector
{
namespace
{
constexpr int blockLength = CascadeSetup::blockLength;
// Largest cascade whose state a call keeps in locals; longer ones run in
// groups of this many sections, handing samples on at the sample precision.
constexpr int maxLocalSections = 64;

// ---- setup ----

// Runs one section, direct form I, over a block of inputs from a given state.
void runSectionBlock (const double* k, const double* u, double x1, double x2, double y1, double y2, double* y)
{
    for (int i = 0; i < blockLength; ++i)
    {
        y[i] = k[0] * u[i] + k[1] * x1 + k[2] * x2 - k[3] * y1 - k[4] * y2;
        x2 = x1;
        x1 = u[i];
        y2 = y1;
        y1 = y[i];
    }
}

// The block form of one section: its response to each unit input and to
// each unit state value, which the wide kernel combines linearly.
void buildBlockForm (const double* k, double* block)
{
    const double none[blockLength] = {};
    for (int j = 0; j < blockLength; ++j)
    {
        double unit[blockLength] = {};
        unit[j] = 1.0;
        runSectionBlock (k, unit, 0.0, 0.0, 0.0, 0.0, block + blockLength * j);
    }
    double* stateResponses = block + blockLength * blockLength;
    runSectionBlock (k, none, 1.0, 0.0, 0.0, 0.0, stateResponses);
    runSectionBlock (k, none, 0.0, 1.0, 0.0, 0.0, stateResponses + blockLength);
    runSectionBlock (k, none, 0.0, 0.0, 1.0, 0.0, stateResponses + 2 * blockLength);
    runSectionBlock (k, none, 0.0, 0.0, 0.0, 1.0, stateResponses + 3 * blockLength);
}

void setCoefficients (CascadeSetup& setup, const double* coefficients) noexcept
{
    std::memcpy (setup.coefficients, coefficients, sizeof (double) * 5 * (size_t) setup.sections);
    for (int s = 0; s < setup.sections; ++s)
        buildBlockForm (setup.coefficients + 5 * s, setup.block + CascadeSetup::blockValues * s);
    setup.upsamplingFactor = 0;
    setup.downsamplingFactor = 0;
}

template <typename Setup>
Setup* createSetup (const double* coefficients, int sections)
{
    if (coefficients == nullptr || sections < 1)
        return nullptr;
    // One allocation: the record, then the block forms, then the resampling
    // forms (short cascades only), then the coefficients.
    const size_t head = (sizeof (Setup) + 63) / 64 * 64;
    const size_t blockBytes = sizeof (double) * CascadeSetup::blockValues * (size_t) sections;
    const bool resamples = sections <= CascadeSetup::maxResamplingSections;
    const size_t resamplingBytes =
        resamples ? sizeof (double) * (CascadeSetup::upsamplingValues + CascadeSetup::downsamplingValues) : 0;
    const size_t bytes = head + blockBytes + resamplingBytes + sizeof (double) * 5 * (size_t) sections;
    void* memory = ::operator new (bytes, std::align_val_t (64), std::nothrow);
    if (memory == nullptr)
        return nullptr;
    auto* setup = new (memory) Setup();
    auto* base = static_cast<unsigned char*> (memory);
    setup->sections = sections;
    setup->block = reinterpret_cast<double*> (base + head);
    if (resamples)
    {
        setup->upsampling = reinterpret_cast<double*> (base + head + blockBytes);
        setup->downsampling = setup->upsampling + CascadeSetup::upsamplingValues;
    }
    setup->coefficients = reinterpret_cast<double*> (base + head + blockBytes + resamplingBytes);
    setCoefficients (*setup, coefficients);
    return setup;
}

template <typename Setup>
void destroySetup (Setup* setup) noexcept
{
    if (setup == nullptr)
        return;
    setup->~Setup();
    ::operator delete (setup, std::align_val_t (64));
}

// ---- one sample at a time ----

// state: x1, x2, then y1, y2 per section (the delay layout, in double).
template <int S, typename T>
void runScalar (const double* k, double* state, const T* in, T* out, int n) noexcept
{
    double w1[S + 1], w2[S + 1], c[5 * S];
    for (int s = 0; s <= S; ++s)
    {
        w1[s] = state[2 * s];
        w2[s] = state[2 * s + 1];
    }
    for (int j = 0; j < 5 * S; ++j)
        c[j] = k[j];

    for (int i = 0; i < n; ++i)
    {
        double v = (double) in[i];
        for (int s = 0; s < S; ++s)
        {
            const double* q = c + 5 * s;
            // The history terms first (known before this sample arrives), the
            // section's own y1 last: it is the only term on the recursion's path.
            const double history = (q[1] * w1[s] + q[2] * w2[s]) - q[4] * w2[s + 1];
            const double y = (q[0] * v + history) - q[3] * w1[s + 1];
            w2[s] = w1[s];
            w1[s] = v;
            v = y;
        }
        w2[S] = w1[S];
        w1[S] = v;
        out[i] = (T) v;
    }

    for (int s = 0; s <= S; ++s)
    {
        state[2 * s] = w1[s];
        state[2 * s + 1] = w2[s];
    }
}

template <typename T>
void runScalarAny (int sections, const double* k, double* state, const T* in, T* out, int n) noexcept
{
    double w1[maxLocalSections + 1], w2[maxLocalSections + 1];
    for (int s = 0; s <= sections; ++s)
    {
        w1[s] = state[2 * s];
        w2[s] = state[2 * s + 1];
    }
    for (int i = 0; i < n; ++i)
    {
        double v = (double) in[i];
        for (int s = 0; s < sections; ++s)
        {
            const double* q = k + 5 * s;
            const double y = q[0] * v + q[1] * w1[s] + q[2] * w2[s] - q[4] * w2[s + 1] - q[3] * w1[s + 1];
            w2[s] = w1[s];
            w1[s] = v;
            v = y;
        }
        w2[sections] = w1[sections];
        w1[sections] = v;
        out[i] = (T) v;
    }
    for (int s = 0; s <= sections; ++s)
    {
        state[2 * s] = w1[s];
        state[2 * s + 1] = w2[s];
    }
}

template <typename T>
void runScalarSections (int sections, const double* k, double* state, const T* in, T* out, int n) noexcept
{
    switch (sections)
    {
        case 1: return runScalar<1> (k, state, in, out, n);
        case 2: return runScalar<2> (k, state, in, out, n);
        case 3: return runScalar<3> (k, state, in, out, n);
        case 4: return runScalar<4> (k, state, in, out, n);
        case 5: return runScalar<5> (k, state, in, out, n);
        case 6: return runScalar<6> (k, state, in, out, n);
        case 7: return runScalar<7> (k, state, in, out, n);
        case 8: return runScalar<8> (k, state, in, out, n);
        default: return runScalarAny (sections, k, state, in, out, n);
    }
}

#if ZVECTOR_X86
// ---- eight samples at a time (AVX2 + FMA) ----

constexpr int chunkLength = 256; // samples per pass of the sections, in double
static_assert (blockLength == 8 && chunkLength % blockLength == 0, "the kernel below is written for blocks of eight");

ZVECTOR_AVX2 inline __m256d broadcast (const double* p) noexcept
{
    return _mm256_broadcast_sd (p);
}

// One section over m samples of buffer (m a multiple of blockLength), in
// place. before: the section's x1, x2, y1, y2 at the chunk's start; the
// state at the chunk's end goes to after.
ZVECTOR_AVX2 void runSectionChunk (const double* form, const double* before, double* after, double* buffer,
                                   int m) noexcept
{
    const double* fx1 = form + 64;
    const double* fx2 = form + 72;
    const double* fy1 = form + 80;
    const double* fy2 = form + 88;
    __m256d x1 = broadcast (before + 0), x2 = broadcast (before + 1);
    __m256d y1 = broadcast (before + 2), y2 = broadcast (before + 3);

    for (int j = 0; j < m; j += blockLength)
    {
        double* b = buffer + j;
        __m256d u[blockLength];
        for (int k = 0; k < blockLength; ++k)
            u[k] = broadcast (b + k);

        // Input and input-history terms: off the recursion's path, summed
        // in two chains per half for instruction-level parallelism.
        __m256d loA = _mm256_mul_pd (_mm256_load_pd (form + 0), u[0]);
        __m256d loB = _mm256_mul_pd (_mm256_load_pd (form + 8), u[1]);
        loA = _mm256_fmadd_pd (_mm256_load_pd (form + 16), u[2], loA);
        loB = _mm256_fmadd_pd (_mm256_load_pd (form + 24), u[3], loB);
        loA = _mm256_fmadd_pd (_mm256_load_pd (fx1), x1, loA);
        loB = _mm256_fmadd_pd (_mm256_load_pd (fx2), x2, loB);

        __m256d hiA = _mm256_mul_pd (_mm256_load_pd (form + 4), u[0]);
        __m256d hiB = _mm256_mul_pd (_mm256_load_pd (form + 12), u[1]);
        hiA = _mm256_fmadd_pd (_mm256_load_pd (form + 20), u[2], hiA);
        hiB = _mm256_fmadd_pd (_mm256_load_pd (form + 28), u[3], hiB);
        hiA = _mm256_fmadd_pd (_mm256_load_pd (form + 36), u[4], hiA);
        hiB = _mm256_fmadd_pd (_mm256_load_pd (form + 44), u[5], hiB);
        hiA = _mm256_fmadd_pd (_mm256_load_pd (form + 52), u[6], hiA);
        hiB = _mm256_fmadd_pd (_mm256_load_pd (form + 60), u[7], hiB);
        hiA = _mm256_fmadd_pd (_mm256_load_pd (fx1 + 4), x1, hiA);
        hiB = _mm256_fmadd_pd (_mm256_load_pd (fx2 + 4), x2, hiB);

        __m256d lo = _mm256_add_pd (loA, loB);
        __m256d hi = _mm256_add_pd (hiA, hiB);
        // The output history last: the only loop-carried terms.
        lo = _mm256_fmadd_pd (_mm256_load_pd (fy2), y2, lo);
        hi = _mm256_fmadd_pd (_mm256_load_pd (fy2 + 4), y2, hi);
        lo = _mm256_fmadd_pd (_mm256_load_pd (fy1), y1, lo);
        hi = _mm256_fmadd_pd (_mm256_load_pd (fy1 + 4), y1, hi);

        _mm256_storeu_pd (b, lo);
        _mm256_storeu_pd (b + 4, hi);
        x1 = u[7];
        x2 = u[6];
        y1 = _mm256_permute4x64_pd (hi, 0xFF);
        y2 = _mm256_permute4x64_pd (hi, 0xAA);
    }

    after[0] = _mm256_cvtsd_f64 (x1);
    after[1] = _mm256_cvtsd_f64 (x2);
    after[2] = _mm256_cvtsd_f64 (y1);
    after[3] = _mm256_cvtsd_f64 (y2);
}

ZVECTOR_AVX2 inline void toDouble (const float* in, double* out, int m) noexcept
{
    for (int i = 0; i < m; i += 4)
        _mm256_storeu_pd (out + i, _mm256_cvtps_pd (_mm_loadu_ps (in + i)));
}

ZVECTOR_AVX2 inline void fromDouble (const double* in, float* out, int m) noexcept
{
    for (int i = 0; i < m; i += 4)
        _mm_storeu_ps (out + i, _mm256_cvtpd_ps (_mm256_loadu_pd (in + i)));
}

// Runs the largest multiple of blockLength samples through every section;
// returns how many. state is updated for the samples done.
template <typename T>
ZVECTOR_AVX2 int runBlocks (int sections, const double* forms, double* state, const T* in, T* out, int n) noexcept
{
    const int total = n / blockLength * blockLength;
    alignas (32) double buffer[chunkLength];
    double before[2 * maxLocalSections + 2];
    for (int start = 0; start < total; start += chunkLength)
    {
        const int m = total - start < chunkLength ? total - start : chunkLength;
        double* chunk;
        if constexpr (std::is_same_v<T, float>)
        {
            chunk = buffer;
            toDouble (in + start, chunk, m);
        }
        else
        {
            // Double samples are filtered in the output buffer itself.
            chunk = out + start;
            if (in != out)
                std::memcpy (chunk, in + start, sizeof (double) * (size_t) m);
        }
        // Each section reads its histories as they were at the chunk's
        // start; its output history is also the next section's input history.
        std::memcpy (before, state, sizeof (double) * (size_t) (2 * sections + 2));
        for (int s = 0; s < sections; ++s)
        {
            double after[4];
            runSectionChunk (forms + CascadeSetup::blockValues * s, before + 2 * s, after, chunk, m);
            if (s == 0)
            {
                state[0] = after[0];
                state[1] = after[1];
            }
            state[2 * s + 2] = after[2];
            state[2 * s + 3] = after[3];
        }
        if constexpr (std::is_same_v<T, float>)
            fromDouble (chunk, out + start, m);
    }
    return total;
}
#endif

// Runs up to maxLocalSections sections, with their state in double.
// inputHistory: the group's input's last two samples before this block.
template <typename T>
void runGroup (kernels::Level level, const CascadeSetup& setup, int first, int sections, const T* inputHistory,
               T* delay, const T* in, T* out, int n) noexcept
{
    double state[2 * maxLocalSections + 2];
    state[0] = (double) inputHistory[0];
    state[1] = (double) inputHistory[1];
    for (int j = 2; j < 2 * sections + 2; ++j)
        state[j] = (double) delay[2 * first + j];

    int done = 0;
#if ZVECTOR_X86
    if (level == kernels::Level::avx2)
        done = runBlocks (sections, setup.block + CascadeSetup::blockValues * first, state, in, out, n);
#else
    (void) level;
#endif
    if (done < n)
        runScalarSections (sections, setup.coefficients + 5 * first, state, in + done, out + done, n - done);

    for (int j = 0; j < 2 * sections + 2; ++j)
        delay[2 * first + j] = (T) state[j];
}

template <typename T>
void runCascade (kernels::Level level, const CascadeSetup& setup, T* delay, const T* in, T* out, int n) noexcept
{
    if (! kernels::available (level))
        level = kernels::Level::portable;
    // A group's output history is the next group's input history: keep the
    // values from before this block, since the first group overwrites them.
    T history[2] = { delay[0], delay[1] };
    for (int first = 0; first < setup.sections; first += maxLocalSections)
    {
        const int count = setup.sections - first < maxLocalSections ? setup.sections - first : maxLocalSections;
        const T nextHistory[2] = { delay[2 * (first + count)], delay[2 * (first + count) + 1] };
        runGroup (level, setup, first, count, history, delay, first == 0 ? in : out, out, n);
        history[0] = nextHistory[0];
        history[1] = nextHistory[1];
    }
}
} // namespace

BiquadSetup* biquadCreateSetup (const double* coefficients, int sections)
{
    return createSetup<BiquadSetup> (coefficients, sections);
}

void biquadDestroySetup (BiquadSetup* setup) noexcept
{
    destroySetup (setup);
}

BiquadSetupD* biquadCreateSetupD (const double* coefficients, int sections)
{
    return createSetup<BiquadSetupD> (coefficients, sections);
}

void biquadDestroySetupD (BiquadSetupD* setup) noexcept
{
    destroySetup (setup);
}

void biquadSetCoefficients (BiquadSetup* setup, const double* coefficients) noexcept
{
    if (setup != nullptr && coefficients != nullptr)
        setCoefficients (*setup, coefficients);
}

void biquadSetCoefficientsD (BiquadSetupD* setup, const double* coefficients) noexcept
{
    if (setup != nullptr && coefficients != nullptr)
        setCoefficients (*setup, coefficients);
}

int biquadSections (const BiquadSetup* setup) noexcept
{
    return setup != nullptr ? setup->sections : 0;
}

int biquadSectionsD (const BiquadSetupD* setup) noexcept
{
    return setup != nullptr ? setup->sections : 0;
}

void biquad (const BiquadSetup* setup, float* delay, const float* in, float* out, int n) noexcept
{
    if (setup != nullptr && delay != nullptr && in != nullptr && out != nullptr && n > 0)
        runCascade (kernels::machineLevel(), *setup, delay, in, out, n);
}

void biquadD (const BiquadSetupD* setup, double* delay, const double* in, double* out, int n) noexcept
{
    if (setup != nullptr && delay != nullptr && in != nullptr && out != nullptr && n > 0)
        runCascade (kernels::machineLevel(), *setup, delay, in, out, n);
}

void kernels::biquad (Level level, const BiquadSetup& setup, float* delay, const float* in, float* out, int n) noexcept
{
    runCascade (level, setup, delay, in, out, n);
}

void kernels::biquadD (Level level, const BiquadSetupD& setup, double* delay, const double* in, double* out,
                       int n) noexcept
{
    runCascade (level, setup, delay, in, out, n);
}
} // namespace ZVector
