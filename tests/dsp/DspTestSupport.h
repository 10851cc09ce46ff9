#pragma once

// Helpers for the filter tests: responses computed from coefficients,
// test designs, and the measured response of a filter to a sine.

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <random>
#include <vector>

#include "tests/StickyWorst.h"

namespace DspTest
{
using Complex = std::complex<double>;
constexpr double pi = 3.14159265358979323846;

// H(e^jw) of (b0 + b1 z^-1 + ...)/(a0 + a1 z^-1 + ...), order N (2N+2 values).
inline Complex directFormResponse (const std::vector<double>& coeffs, double w)
{
    const int order = (int) coeffs.size() / 2 - 1;
    Complex num = 0.0, den = 0.0;
    for (int k = 0; k <= order; ++k)
    {
        const Complex zk = std::polar (1.0, -w * k);
        num += coeffs[(size_t) k] * zk;
        den += coeffs[(size_t) (order + 1 + k)] * zk;
    }
    return num / den;
}

// Product of the sections' responses; 6 values per section (b0 b1 b2 a0 a1 a2).
inline Complex cascadeResponse (const std::vector<double>& coeffs, double w)
{
    Complex h = 1.0;
    for (size_t s = 0; s + 6 <= coeffs.size(); s += 6)
        h *= directFormResponse ({ coeffs[s], coeffs[s + 1], coeffs[s + 2], coeffs[s + 3], coeffs[s + 4], coeffs[s + 5] },
                                 w);
    return h;
}

// Polynomial in z^-1 with the given roots (a conjugate pair for each complex
// root with positive imaginary part, a real factor otherwise), times gain.
inline std::vector<double> polynomialFromRoots (const std::vector<Complex>& roots, double gain)
{
    std::vector<double> p { gain };
    auto multiply = [&p] (std::vector<double> factor) {
        std::vector<double> r (p.size() + factor.size() - 1, 0.0);
        for (size_t i = 0; i < p.size(); ++i)
            for (size_t j = 0; j < factor.size(); ++j)
                r[i + j] += p[i] * factor[j];
        p = r;
    };
    for (const auto& root : roots)
    {
        if (root.imag() > 0.0)
            multiply ({ 1.0, -2.0 * root.real(), std::norm (root) });
        else
            multiply ({ 1.0, -root.real() });
    }
    return p;
}

// Unnormalised direct form (b then a) from zeros and poles, with an a0 that
// is not 1 so normalisation is exercised.
inline std::vector<double> directFormDesign (const std::vector<Complex>& zeros, const std::vector<Complex>& poles,
                                             double gain, double a0)
{
    auto b = polynomialFromRoots (zeros, gain * a0);
    auto a = polynomialFromRoots (poles, a0);
    b.insert (b.end(), a.begin(), a.end());
    return b;
}

// Bilinear transform (no pre-warping) of (n0 + n1 s + n2 s^2)/(d0 + d1 s + d2 s^2)
// at rate r: b0, b1, b2, a0, a1, a2, unnormalised.
inline std::vector<double> bilinearSection (double n0, double n1, double n2, double d0, double d1, double d2, double rate)
{
    const double t = 1.0 / rate;
    auto row = [t] (double c0, double c1, double c2) {
        return std::vector<double> { c0 * t * t + 2.0 * c1 * t + 4.0 * c2, 2.0 * c0 * t * t - 8.0 * c2,
                                     c0 * t * t - 2.0 * c1 * t + 4.0 * c2 };
    };
    auto num = row (n0, n1, n2);
    auto den = row (d0, d1, d2);
    return { num[0], num[1], num[2], den[0], den[1], den[2] };
}

// The drive pedal's eighth-order elliptic-like low-pass, four sections.
inline std::vector<double> eighthOrderLowPass (double rate)
{
    const double sections[4][3] = { { 8.687677e-11, 1.384422e-6, 1.55478e-10 },
                                    { 6.805631e-11, 5.405506e-6, 1.787184e-10 },
                                    { 3.457541e-11, 1.493861e-5, 2.52558e-10 },
                                    { 4.698484e-12, 3.710745e-5, 4.323124e-10 } };
    std::vector<double> coeffs;
    for (const auto& s : sections)
    {
        auto c = bilinearSection (1.0, 0.0, s[0], 1.0, s[1], s[2], rate);
        coeffs.insert (coeffs.end(), c.begin(), c.end());
    }
    return coeffs;
}

// Least-squares amplitude and phase of the steady-state response to a sine
// of angular frequency w: runs `settle` samples, then fits A·sin(wn + φ)
// over `length` samples, in blocks of `block` samples. Returns A·e^jφ for a
// unit input.
template <typename Sample>
Complex measureSineResponse (const std::function<void (Sample*, int)>& process, double w, int settle = 8192,
                             int length = 8192, int block = 509)
{
    std::vector<Sample> buffer ((size_t) (settle + length));
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = (Sample) std::sin (w * (double) i);
    for (int start = 0; start < (int) buffer.size(); start += block)
        process (buffer.data() + start, std::min (block, (int) buffer.size() - start));

    // y ≈ p·sin(wn) + q·cos(wn): solve the 2×2 normal equations.
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    for (int i = settle; i < settle + length; ++i)
    {
        const double s = std::sin (w * i), c = std::cos (w * i), y = (double) buffer[(size_t) i];
        ss += s * s;
        cc += c * c;
        sc += s * c;
        ys += y * s;
        yc += y * c;
    }
    const double det = ss * cc - sc * sc;
    const double p = (ys * cc - yc * sc) / det;
    const double q = (yc * ss - ys * sc) / det;
    // p·sin + q·cos = A·sin(wn + φ) with A·cos φ = p and A·sin φ = q.
    return { p, q };
}

inline double decibels (double magnitude)
{
    return 20.0 * std::log10 (magnitude);
}

template <typename Sample>
std::vector<Sample> noise (size_t count, unsigned seed, double amplitude = 1.0)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> dist (-amplitude, amplitude);
    std::vector<Sample> v (count);
    for (auto& x : v)
        x = (Sample) dist (rng);
    return v;
}
} // namespace DspTest
