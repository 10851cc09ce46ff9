/*
 * Models one drive pedal's processing at block level through the abstract class Chain, which a
 * pedal's reference completes through five hooks: front end, gain design, core design, front-end
 * run and core run. prepare designs every filter, commits the knob values and runs about half a
 * second of silence. Each process call then runs, in order: front end, gain filter, zero-stuffing,
 * up cascade, core, down cascade, decimation, equaliser, level, shelf and optional cabinet. Knob
 * changes are compared with the committed values; a changed gain or equaliser setting starts a
 * cross-fade between the two filters of a Pair, and the new values are committed only when that
 * fade ends. A level change is ramped over one block.
 */
#pragma once

// A plain, slow model of the drive family's signal chain, to check a whole
// pedal against. Every step runs on its own over the block: each filter is
// its difference equation, designed here from its analogue prototype by the
// bilinear transform; the oversampling stuffs zeros, runs the whole cascade
// at the high rate and picks every factor-th sample; a waveshaper takes its
// steps one by one; a fade is filters, weights and mix in turn. It uses none
// of the pedals' code: every constant is written out here or in the test of
// the pedal.
//
// The frame (oversampling, fades, equaliser, level, output shelf, cabinet,
// warm-up) is shared; a pedal's reference adds its front end and its
// distortion core. The cascades keep their state in double precision, and
// e^ is std::exp: the model differs from the pedals by rounding only.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace krvlref
{
using Coefficients = std::vector<double>;

// Prototype β₀ + β₁·s + … over α₀ + α₁·s + …, with s = (2/T)·(1 − z⁻¹)/(1 + z⁻¹)
// and both sides multiplied by Tᴺ·(1 + z⁻¹)ᴺ: b0..bN then a0..aN, unnormalised.
inline Coefficients bilinear (Coefficients beta, Coefficients alpha, double rate)
{
    // The order comes from the longer polynomial, and the shorter one is padded with zeros; for
    // example, ({43000, 0.726}, {10000, 0.726}) is first order.
    const std::size_t order = std::max (beta.size(), alpha.size()) - 1;
    beta.resize (order + 1, 0.0);
    alpha.resize (order + 1, 0.0);
    const double T = 1.0 / rate;

    // Returns 0 outside 0 ≤ k ≤ n, so the convolution below may index past the range of (1 +
    // z⁻¹)ᴺ⁻ʲ. It builds the value term by term: C(4, 2) goes 1·3/1 = 3, then 3·4/2 = 6.
    auto binomial = [] (int n, int k)
    {
        if (k < 0 || k > n)
            return 0.0;
        double r = 1.0;
        for (int i = 1; i <= k; ++i)
            r = r * (n - k + i) / i;
        return r;
    };

    Coefficients out (2 * (order + 1), 0.0);
    const int N = (int) order;
    for (int j = 0; j <= N; ++j)
    {
        // After multiplying by Tᴺ(1 + z⁻¹)ᴺ, the term βⱼ·sʲ becomes βⱼ·2ʲ·Tᴺ⁻ʲ·(1 − z⁻¹)ʲ(1 +
        // z⁻¹)ᴺ⁻ʲ.
        const double scale = std::pow (2.0, j) * std::pow (T, N - j);
        for (int k = 0; k <= N; ++k)
        {
            // coefficient of z⁻ᵏ in (1 − z⁻¹)ʲ·(1 + z⁻¹)ᴺ⁻ʲ
            double c = 0.0;
            // Convolves the two binomial expansions. For N = 2, j = 1 and k = 1, the terms 1·1 and
            // −1·1 cancel, which matches (1 − z⁻¹)(1 + z⁻¹) = 1 − z⁻².
            for (int i = 0; i <= j; ++i)
                c += binomial (j, i) * (i % 2 == 0 ? 1.0 : -1.0) * binomial (N - j, k - i);
            out[(std::size_t) k] += beta[(std::size_t) j] * scale * c;
            out[order + 1 + (std::size_t) k] += alpha[(std::size_t) j] * scale * c;
        }
    }
    return out;
}

// Product of two polynomials in s, lowest power first.
inline Coefficients multiply (const Coefficients& p, const Coefficients& q)
{
    // Degrees add, so the product has p.size() + q.size() − 1 terms.
    Coefficients r (p.size() + q.size() - 1, 0.0);
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = 0; j < q.size(); ++j)
            r[i + j] += p[i] * q[j];
    return r;
}

// Direct form of order N: double arithmetic on float samples, outputs below
// the widened float 1e-18 flushed to 0, inputs remembered as floats and
// outputs in double; a design restarts it from rest.
class DirectForm
{
public:
    // Holds N + 1 coefficients on each side and N past inputs and outputs.
    explicit DirectForm (int order) : N (order), b ((std::size_t) order + 1), a ((std::size_t) order + 1),
                                      xs ((std::size_t) order), ys ((std::size_t) order) {}

    void design (const Coefficients& c)
    {
        // Divides by a0, so a[0] becomes 1 and run never reads it.
        const double a0 = c[(std::size_t) N + 1];
        for (int i = 0; i <= N; ++i)
        {
            b[(std::size_t) i] = c[(std::size_t) i] / a0;
            a[(std::size_t) i] = c[(std::size_t) (N + 1 + i)] / a0;
        }
        // Clears the history, so every new design starts from silence; Cascade instead keeps its
        // state.
        std::fill (xs.begin(), xs.end(), 0.0f);
        std::fill (ys.begin(), ys.end(), 0.0);
    }

    void run (const float* in, float* out, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            const float x = in[i];
            double y = b[0] * (double) x;
            for (int k = 1; k <= N; ++k)
                y += b[(std::size_t) k] * (double) xs[(std::size_t) k - 1];
            for (int k = 1; k <= N; ++k)
                y -= a[(std::size_t) k] * ys[(std::size_t) k - 1];
            // The flushed value is also stored in ys, so a decaying tail reaches exact zero and
            // stays there.
            if (std::abs (y) < (double) 1e-18f)
                y = 0.0;
            out[i] = (float) y;
            // Shifts the history one place, newest at index 0; for N = 1 the loop is empty and
            // only index 0 is written.
            for (int k = N - 1; k > 0; --k)
            {
                xs[(std::size_t) k] = xs[(std::size_t) k - 1];
                ys[(std::size_t) k] = ys[(std::size_t) k - 1];
            }
            // The input is kept in float, but the output is kept at full double precision even
            // though only its float rounding is written out.
            xs[0] = x;
            ys[0] = y;
        }
    }

    // Works in place because run reads in[i] before it writes out[i].
    void run (float* data, int n) { run (data, data, n); }

private:
    int N;
    Coefficients b, a;
    std::vector<float> xs;
    std::vector<double> ys;
};

// Biquad sections in a row, each y = b0·x + b1·x1 + b2·x2 − a1·y1 − a2·y2 fed
// by the previous one; the state survives a new design.
class Cascade
{
public:
    // The vector value-initialises each section's x1, x2, y1 and y2 to zero.
    explicit Cascade (int sections) : k ((std::size_t) sections), state ((std::size_t) sections) {}

    // 6 values per section: b0, b1, b2, a0, a1, a2
    void design (const Coefficients& c)
    {
        // Expects six values per section and drops each a0 after dividing by it.
        for (std::size_t s = 0; s < k.size(); ++s)
        {
            const double a0 = c[6 * s + 3];
            k[s] = { c[6 * s] / a0, c[6 * s + 1] / a0, c[6 * s + 2] / a0, c[6 * s + 4] / a0, c[6 * s + 5] / a0 };
        }
    }

    void run (float* data, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // The sample stays in double through all the sections and is rounded to float only
            // once, after the last.
            double v = data[i];
            for (std::size_t s = 0; s < k.size(); ++s)
            {
                auto& [x1, x2, y1, y2] = state[s];
                const double y = k[s][0] * v + k[s][1] * x1 + k[s][2] * x2 - k[s][3] * y1 - k[s][4] * y2;
                x2 = x1;
                x1 = v;
                y2 = y1;
                y1 = y;
                v = y;
            }
            data[i] = (float) v;
        }
    }

private:
    // Per section, b0, b1, b2, a1 and a2 divided by a0.
    std::vector<std::array<double, 5>> k;
    std::vector<std::array<double, 4>> state;
};

// One exponential gain stage: y = (a·e^(g1·x) + b) / (e^(g2·x) + d) + c, both
// exponents clipped to ±70, every step in single precision.
struct Stage
{
    float offset;
    float g1, a, b, g2, d, c;
};

inline void waveshape (const Stage& s, float* x, int n)
{
    std::vector<float> num ((std::size_t) n), den ((std::size_t) n);
    // Each step below is its own pass over the whole block, with float arithmetic throughout.
    if (s.offset != 0.0f)
        for (int i = 0; i < n; ++i)
            x[i] = x[i] + s.offset;
    for (int i = 0; i < n; ++i)
        num[(std::size_t) i] = s.g1 * x[i];
    for (auto& v : num)
        v = std::min (std::max (v, -70.0f), 70.0f);
    for (auto& v : num)
        v = std::exp (v);
    for (auto& v : num)
        v = s.a * v;
    for (auto& v : num)
        v = v + s.b;
    for (int i = 0; i < n; ++i)
        den[(std::size_t) i] = s.g2 * x[i];
    for (auto& v : den)
        v = std::min (std::max (v, -70.0f), 70.0f);
    for (auto& v : den)
        v = std::exp (v);
    for (auto& v : den)
        v = v + s.d;
    for (int i = 0; i < n; ++i)
        x[i] = num[(std::size_t) i] / den[(std::size_t) i];
    for (int i = 0; i < n; ++i)
        x[i] = x[i] + s.c;
}

inline float clampKnob (float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// 0.4224·v + (1.0868·v³ − 0.5092·v²), in single precision, in this order.
inline float taper (float v)
{
    // The cubic and quadratic terms are added first and the linear term last; float addition
    // depends on this order. At v = 1 the terms give 0.5776 + 0.4224, which is about 1.
    const float sum = (1.0868f * v * v) * v + (-0.5092f * v * v);
    return 0.4224f * v + sum;
}

// The frame both pedals share. A pedal's reference supplies the rest.
class Chain
{
public:
    virtual ~Chain() = default;

    // Must run before process: it sets the factor, designs every filter, and commits the gain,
    // equaliser and level knobs, so the warm-up starts no fade.
    void prepare (double rate, int blockSize, bool cab, const float* sliders)
    {
        factor = oversampling (rate);
        initFilters (sliders, rate, factor, true);
        committed = { sliders[0], sliders[1], sliders[2], sliders[3] };
        level = sliders[4];
        designCabinet (rate);
        upPhase = downPhase = 0;

        // Half a second of blocks: 48 kHz with 512-sample blocks gives 24000/512 = 46.875, so 46
        // blocks. A count below 2 becomes 1, so at least one block runs.
        int count = (int) (0.5 * rate / blockSize);
        if (count < 2)
            count = 1;
        std::vector<float> silence ((std::size_t) blockSize);
        for (int i = 0; i < count; ++i)
        {
            // The buffer is refilled each time because process overwrites it in place.
            std::fill (silence.begin(), silence.end(), 0.0f);
            process (silence.data(), rate, blockSize, cab, sliders);
        }
    }

    void process (float* x, double rate, int n, bool cab, const float* sliders)
    {
        // A new rate that changes the factor redesigns only the core, the oversampling filters and
        // the fade length; the front end, gain, equaliser, shelf and cabinet keep their designs.
        const int f = oversampling (rate);
        if (f != factor)
        {
            factor = f;
            initFilters (sliders, rate, f, false);
        }
        const int K = n * f;

        frontEnd (x, n);

        // The knob is compared with the committed value, which changes only when a fade ends, so a
        // fade once begun runs to its end over several blocks.
        if (sliders[0] != committed[0])
            crossFade (gain, x, n, rate, sliders);
        else
            gain.filters[(std::size_t) gain.active].run (x, n);

        std::vector<float> w ((std::size_t) K, 0.0f);
        // Puts each input sample every f-th slot with zeros between; f = 12 and n = 512 give K =
        // 6144.
        for (int i = 0; i < n; ++i)
            w[(std::size_t) (upPhase + i * f)] = x[i];
        upPhase = (upPhase + K) % f;
        up.run (w.data(), K);

        core (w.data(), K);

        down.run (w.data(), K);
        // Rounds up (K − downPhase)/f; for K = 6144, f = 12 and phase 0, (6144 + 11)/12 = 512
        // samples.
        const int kept = (K + f - 1 - downPhase) / f;
        for (int j = 0; j < kept; ++j)
            x[j] = w[(std::size_t) (downPhase + j * f)];
        downPhase = (downPhase + K) % f;

        // A change to any one of the three equaliser knobs fades the whole equaliser.
        if (sliders[1] != committed[1] || sliders[2] != committed[2] || sliders[3] != committed[3])
            crossFade (eq, x, n, rate, sliders);
        else
            eq.filters[(std::size_t) eq.active].run (x, n);

        const float v = sliders[4];
        if (v == level)
        {
            // The gain is 0.65 at knob 1 and 0 at knob 0.
            const float g = 0.65f * taper (v);
            for (int i = 0; i < n; ++i)
                x[i] = x[i] * g;
        }
        else
        {
            const float start = 0.65f * taper (level);
            // Ramps linearly across the block from the old gain; the last sample gets start + (n −
            // 1)·step, just short of the new gain, which applies in full from the next block.
            const float step = (0.65f * (taper (v) - taper (level))) / (float) n;
            for (int i = 0; i < n; ++i)
                x[i] = x[i] * (start + (float) i * step);
            level = v;
        }

        shelf.run (x, n);

        // The cabinet filters advance only while the switch is on; otherwise their state stays as
        // it was.
        if (cab)
        {
            cabHighPass.run (x, n);
            cabBody.run (x, n);
        }
    }

protected:
    // The gain filters take the order given by the pedal; the equaliser is always third order.
    explicit Chain (int gainOrder) : gain { { DirectForm (gainOrder), DirectForm (gainOrder) } } {}

    // Called only from prepare, at the base rate.
    virtual void designFrontEnd (double rate) = 0;
    virtual Coefficients gainDesign (double rate, float gainKnob) const = 0;
    // Called whenever the oversampling factor is set, with f times the base rate.
    virtual void designCore (double oversampledRate) = 0;
    virtual void frontEnd (float* x, int n) = 0;
    // Runs on the K oversampled samples between the up and down cascades.
    virtual void core (float* w, int K) = 0;

private:
    // One filter is in use while the other receives a new design and fades in. position counts
    // samples into the fade, and isGain chooses which knobs and which design apply.
    struct Pair
    {
        std::array<DirectForm, 2> filters;
        int active = 0;
        int position = 0;
        bool fading = false;
        bool isGain = true;
    };

    static int oversampling (double rate)
    {
        // Truncated and limited to 1 to 12: 48 kHz gives 12 (from 12.5), 96 kHz gives 6, 192 kHz
        // gives 3, and 384 kHz gives 1 (from 1.56). 44.1 kHz gives 13, which is capped at 12.
        int f = (int) (600000.0 / rate);
        if (f > 12)
            f = 12;
        if (f < 2)
            f = 1;
        return f;
    }

    static Coefficients equaliser (double rate, float bass, float middle, float treble)
    {
        const double m = middle, t = treble;
        // Only bass is tapered and clamped. A full middle knob removes the 5000 term, so bass 0
        // with middle 1 gives RB = 0.
        const double RB = 200000.0 * (double) taper (clampKnob (bass)) + 5000.0 * (1.0 - m);
        const double RM = 5000.0 * m;
        const double RT = 50000.0 * t;
        const double RTc = 50000.0 * (1.0 - t);
        const double beta1 = 0.01 * RB + 0.02 * RM;
        const double beta2 = 4.4e-7 * (RB + RM + RT) + 1e-9 * RB * RM + 2.2e-11 * RB * RT + 2.2e-11 * RB * RTc
                             + 4.4e-11 * RM * RT + 4.4e-11 * RM * RTc;
        const double beta3 = 2.2e-14 * RB * RM + 2.2e-14 * RB * RT + 2.2e-18 * RB * RM * RT + 2.2e-18 * RB * RM * RTc;
        const double alpha0 = 100000.0 + RB + RM + RT;
        const double alpha1 = 200.0 + 0.012 * RB + 0.022 * RM + 0.00222 * RT + 0.00022 * RTc + 1e-7 * RB * RM
                              + 1e-7 * RB * RT + 2.2e-9 * RB * RTc + 2e-7 * RM * RT + 2.2e-9 * RM * RTc
                              + 2.2e-9 * RT * RTc;
        const double alpha2 = 1.022e-5 * RB + 4.4e-7 * (RM + RT + RTc) + 1.1e-9 * RB * RM + 1.22e-10 * RB * RT
                              + 2.64e-11 * RB * RTc + 4.4e-11 * RM * RT + 4.84e-11 * RM * RTc + 4.4e-12 * RT * RTc
                              + 1e-14 * RB * RM * RT + 2.2e-16 * RB * RM * RTc + 2.2e-16 * RB * RT * RTc
                              + 4.4e-16 * RM * RT * RTc;
        const double alpha3 = 2.2e-14 * (RB * RM + RB * RT + RB * RTc) + 2.2e-18 * RB * RM * RT
                              + 2.42e-18 * RB * RM * RTc + 2.2e-19 * RB * RT * RTc + 2.2e-23 * RB * RM * RT * RTc;
        // The numerator's constant term is 0, so the equaliser has zero gain at 0 Hz.
        return bilinear ({ 0.0, beta1, beta2, beta3 }, { alpha0, alpha1, alpha2, alpha3 }, rate);
    }

    // Eighth-order low-pass of the oversampling, four sections; for the
    // anti-imaging one the first section's numerator carries the factor.
    static Coefficients lowPass (double oversampledRate, int gainFactor)
    {
        // Each row gives a section (1 + s[0]·s²)/(1 + s[1]·s + s[2]·s²) with unity gain at 0 Hz
        // and a null at 1/√s[0] rad/s; for the first row that is about 107300 rad/s, or 17.1 kHz.
        const double sections[4][3] = { { 8.687677e-11, 1.384422e-6, 1.55478e-10 },
                                        { 6.805631e-11, 5.405506e-6, 1.787184e-10 },
                                        { 3.457541e-11, 1.493861e-5, 2.52558e-10 },
                                        { 4.698484e-12, 3.710745e-5, 4.323124e-10 } };
        Coefficients all;
        for (const auto& s : sections)
        {
            const auto c = bilinear ({ 1.0, 0.0, s[0] }, { 1.0, s[1], s[2] }, oversampledRate);
            all.insert (all.end(), c.begin(), c.end());
        }
        // Factor 1, or 0, leaves every section unscaled.
        if (gainFactor >= 2)
            for (int i = 0; i < 3; ++i)
                all[(std::size_t) i] *= gainFactor;
        return all;
    }

    void designCabinet (double rate)
    {
        // The numerator has only an s² term, so this high-pass has zero gain at 0 Hz.
        cabHighPass.design (bilinear ({ 0.0, 0.0, 3.196e-6 }, { 1.0, 0.001 + 0.00047, 3.196e-6 }, rate));
        // The two second-order sections are joined into 12 values for the two-section cascade.
        auto body = bilinear ({ 1.0, 0.0, 5.524453e-10 }, { 1.0, 1.076601e-5, 1.157811e-9 }, rate);
        const auto second = bilinear ({ 1.0, 0.0, 1.146029e-10 }, { 1.0, 6.227196e-5, 1.709413e-9 }, rate);
        body.insert (body.end(), second.begin(), second.end());
        cabBody.design (body);
    }

    // all = true, from prepare, also designs the base-rate filters. Every call redesigns the core
    // and the oversampling filters, sets the fade length and returns both pairs to filter 0 with
    // no fade running.
    void initFilters (const float* sliders, double rate, int f, bool all)
    {
        if (all)
        {
            designFrontEnd (rate);
            for (auto& filter : gain.filters)
                filter.design (gainDesign (rate, sliders[0]));
            for (auto& filter : eq.filters)
                filter.design (equaliser (rate, sliders[1], sliders[2], sliders[3]));
            shelf.design (bilinear ({ 43000.0, 0.726 }, { 10000.0, 0.726 }, rate));
        }
        const double oversampledRate = f * rate;
        designCore (oversampledRate);
        up.design (lowPass (oversampledRate, f));
        down.design (lowPass (oversampledRate, 1));

        // Whole multiples of 44.1 kHz, from 1 to 4: 48 kHz gives 8000 samples, 96 kHz gives 16000
        // and 192 kHz gives 32000.
        int k = (int) (rate / 44100.0);
        if (k > 4)
            k = 4;
        if (k < 2)
            k = 1;
        fadeLength = 8000 * k;
        fadeStep = (float) (1.0 / fadeLength);
        for (Pair* p : { &gain, &eq })
        {
            p->active = 0;
            p->position = 0;
            p->fading = false;
        }
    }

    void crossFade (Pair& pair, float* x, int n, double rate, const float* sliders)
    {
        DirectForm& oldFilter = pair.filters[(std::size_t) pair.active];
        DirectForm& newFilter = pair.filters[(std::size_t) (1 - pair.active)];
        // The incoming filter is designed only when a fade starts; knob moves during a fade are
        // picked up by comparing with the committed values after it ends.
        if (! pair.fading)
        {
            if (pair.isGain)
            {
                newFilter.design (gainDesign (rate, sliders[0]));
                pending[0] = sliders[0];
            }
            else
            {
                newFilter.design (equaliser (rate, sliders[1], sliders[2], sliders[3]));
                pending[1] = sliders[1];
                pending[2] = sliders[2];
                pending[3] = sliders[3];
            }
            pair.position = 0;
            pair.fading = true;
        }

        // Both filters run over the whole block, so both keep their state current: the old one
        // into oldOut, the new one in place.
        std::vector<float> oldOut ((std::size_t) n);
        oldFilter.run (x, oldOut.data(), n);
        newFilter.run (x, n);

        std::vector<float> newWeight ((std::size_t) n), oldWeight ((std::size_t) n);
        const int p = pair.position;
        int count = n;
        // The fade continues past this block, so all n weights follow the ramp.
        if (p + n < fadeLength)
        {
            pair.position = p + n;
        }
        else
        {
            std::fill (newWeight.begin(), newWeight.end(), 1.0f);
            std::fill (oldWeight.begin(), oldWeight.end(), 0.0f);
            pair.position = 0;
            pair.active = 1 - pair.active;
            if (pair.isGain)
                committed[0] = pending[0];
            else
                for (int i = 1; i < 4; ++i)
                    committed[(std::size_t) i] = pending[(std::size_t) i];
            pair.fading = false;
            // Only the remaining samples ramp; the rest keep weights 1 and 0. For example, p =
            // 7680, n = 512 and length 8000 ramp 320 samples, and samples 320 to 511 use the new
            // filter alone.
            count = fadeLength - p;
        }
        // The ramp continues from where the last block stopped; p = 512 with length 8000 starts at
        // 0.064.
        const float first = (float) p / (float) fadeLength;
        for (int i = 0; i < count; ++i)
        {
            newWeight[(std::size_t) i] = first + (float) i * fadeStep;
            oldWeight[(std::size_t) i] = 1.0f - newWeight[(std::size_t) i];
        }
        for (int i = 0; i < n; ++i)
            x[i] = x[i] * newWeight[(std::size_t) i] + oldWeight[(std::size_t) i] * oldOut[(std::size_t) i];
    }

    Pair gain;
    Pair eq { { DirectForm (3), DirectForm (3) }, 0, 0, false, false };
    DirectForm shelf { 1 };
    Cascade up { 4 }, down { 4 };
    Cascade cabHighPass { 1 }, cabBody { 2 };
    int factor = 1;
    int fadeLength = 0;
    float fadeStep = 0.0f;
    int upPhase = 0, downPhase = 0;
    // Index 0 is the gain knob and 1 to 3 the equaliser knobs. committed holds the values the
    // active filters were designed for, and pending holds the values of the filter fading in.
    std::array<float, 4> committed {}, pending {};
    // The level value that the previous block finished on; a different slider value starts a ramp.
    float level = 0.0f;
};
} // namespace krvlref
