/*
 * Builds the list of filter designs the tests share, each pairing coefficients from
 * directFormDesign, bilinearSection or eighthOrderLowPass with the shape to build (direct form or
 * cascade, and its size) and the frequencies at which to check it. designResponse picks the
 * analytic response that matches the shape. Precision maps a sample type to a filter factory, two
 * tolerances and the opposite precision. makeDesigned combines the two: it builds a filter of that
 * precision and loads a design's coefficients. Each call to designs() builds a fresh list.
 */
#pragma once

// The filters the tests design: every direct-form order and cascade size
// the pedals use, each with the frequencies (radians per sample) at which
// its response is checked.

#include "DspTestSupport.h"

#include "dsp/ZIIRFilter.h"
#include "dsp/ZIIRFilter64_vDSP.h"

#include <memory>
#include <string>
#include <vector>

namespace DspTest
{
struct Design
{
    std::string name;
    bool cascade;
    int size; // order, or number of sections
    // Coefficients in the layout setCoeffIIRFilter takes: for a cascade, the sections' blocks one
    // after another.
    std::vector<double> coeffs;
    std::vector<double> frequencies;
};

inline std::vector<Design> designs()
{
    // Radii below 1 keep poles inside the unit circle; zeros at radius 1 sit on it.
    const auto at = [] (double radius, double angle) { return std::polar (radius, angle); };
    // From near DC up to just under pi (the Nyquist frequency).
    const std::vector<double> spread { 0.01, 0.07, 0.3, 0.9, 1.7, 2.9 };
    std::vector<Design> d;
    // In every direct design the size equals the real roots plus two for each polar root, which
    // counts as a conjugate pair.
    d.push_back ({ "direct1", false, 1, directFormDesign ({ -1.0 }, { 0.9 }, 0.05, 2.0), spread });
    d.push_back ({ "direct2", false, 2, directFormDesign ({ -1.0, 1.0 }, { at (0.95, 0.3) }, 0.1, 0.5), spread });
    d.push_back ({ "direct3", false, 3, directFormDesign ({ at (1.0, 2.0), -0.5 }, { at (0.9, 0.5), 0.7 }, 0.3, 3.0),
                   spread });
    d.push_back ({ "direct4", false, 4,
                   directFormDesign ({ at (1.0, 2.5), 0.5, -1.0 }, { at (0.97, 0.1), at (0.8, 1.2) }, 0.02, -1.5),
                   spread });
    d.push_back ({ "direct5", false, 5,
                   directFormDesign ({ at (1.0, 1.8), -1.0, at (0.7, 2.8) }, { at (0.92, 0.05), at (0.85, 0.7), 0.6 },
                                     0.01, 7.0),
                   spread });

    // A resonant low-pass (1 kHz, Q 2) at 48 kHz.
    const double w0 = 2.0 * pi * 1000.0;
    // Reading the arguments as s-polynomial terms (numerator, then denominator, then rate), the s
    // term 1/(Q·w0) with Q = 2 gives 1/(2·w0).
    d.push_back ({ "cascade1", true, 1, bilinearSection (1.0, 0.0, 0.0, 1.0, 1.0 / (2.0 * w0), 1.0 / (w0 * w0), 48000.0),
                   spread });
    // A band-pass (300 Hz, Q 1) then a high-shelf-like section at 44.1 kHz.
    {
        const double wb = 2.0 * pi * 300.0, ws = 2.0 * pi * 4000.0;
        auto c = bilinearSection (0.0, 1.0 / wb, 0.0, 1.0, 1.0 / wb, 1.0 / (wb * wb), 44100.0);
        auto s = bilinearSection (1.0, 4.0 / ws, 2.0 / (ws * ws), 1.0, 1.0 / ws, 1.0 / (ws * ws), 44100.0);
        // Appending the second section's block makes a two-section cascade.
        c.insert (c.end(), s.begin(), s.end());
        d.push_back ({ "cascade2", true, 2, c, spread });
    }
    d.push_back ({ "cascade4", true, 4, eighthOrderLowPass (576000.0), spread });
    return d;
}

inline Complex designResponse (const Design& design, double w)
{
    // A cascade's coefficients are evaluated as sections and a direct form's as one polynomial
    // pair.
    return design.cascade ? cascadeResponse (design.coeffs, w) : directFormResponse (design.coeffs, w);
}

// Only the float and double specialisations exist, so any other sample type fails to compile.
template <typename Sample>
struct Precision;

template <>
struct Precision<float>
{
    static std::unique_ptr<ZIIRFilter> make (int size, bool cascade)
    {
        std::unique_ptr<ZIIRFilter> f;
        // The factory fills the pointer it is given.
        ZIIRFilter::createFilter (f, size, cascade);
        return f;
    }
    // Samples carry about 7 digits.
    static constexpr double responseTolerance = 3e-6;
    // Used as a fraction of a block's peak output.
    static constexpr double splitTolerance = 1e-6;
    using Other = double;
};

template <>
struct Precision<double>
{
    static std::unique_ptr<ZIIRFilter> make (int size, bool cascade)
    {
        return std::make_unique<ZIIRFilter64_vDSP> (size, cascade);
    }
    static constexpr double responseTolerance = 1e-9;
    static constexpr double splitTolerance = 1e-12;
    using Other = float;
};

// Coefficients are always doubles, whatever the sample type.
template <typename Sample>
std::unique_ptr<ZIIRFilter> makeDesigned (const Design& design)
{
    auto f = Precision<Sample>::make (design.size, design.cascade);
    f->setCoeffIIRFilter (design.coeffs.data());
    return f;
}
} // namespace DspTest
