// The range of sample rates the pedals accept: every rate a host uses is in
// it, and every filter the drive and high-gain pedals design is finite and
// stable anywhere in it, as designed in double precision.

#include "core/UsableSampleRate.h"
#include "pedals/drive/CabSimProcessor.h"
#include "pedals/drive/Oversampling.h"
#include "pedals/drive/SkarnelProcessorFilters.h"
#include "pedals/highgain/VorthalProcessorFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Whether every root of a0 + a1·z⁻¹ + … + aN·z⁻ᴺ lies inside the circle of
// the given radius, by the Schur-Cohn step-down on the coefficients scaled
// to that circle: each step's last coefficient is a reflection coefficient,
// all of magnitude below 1 exactly when every root is inside. Coefficients
// as the filter normalises them, in double.
bool isStable (const double* a, int order, long double radius = 1.0L)
{
    std::vector<long double> c ((std::size_t) order + 1);
    long double scale = 1.0L;
    for (int k = 0; k <= order; ++k)
    {
        if (! std::isfinite (a[k]) || a[0] == 0.0)
            return false;
        c[(std::size_t) k] = (long double) (a[k] / a[0]) * scale;
        scale /= radius;
    }
    for (int m = order; m >= 1; --m)
    {
        const long double k = c[(std::size_t) m];
        if (! (std::fabs (k) < 1.0L))
            return false;
        std::vector<long double> next ((std::size_t) m);
        for (int i = 0; i < m; ++i)
            next[(std::size_t) i] = (c[(std::size_t) i] - k * c[(std::size_t) (m - i)]) / (1.0L - k * k);
        c.assign (next.begin(), next.end());
    }
    return true;
}

struct Design
{
    std::string name;
    std::vector<double> coefficients; // b0..bN a0..aN, or per biquad b0 b1 b2 a0 a1 a2
    bool cascade;
};

template <std::size_t Size>
Design direct (std::string name, const std::array<double, Size>& c)
{
    return { std::move (name), std::vector<double> (c.begin(), c.end()), false };
}

template <std::size_t Size>
Design cascade (std::string name, const std::array<double, Size>& c)
{
    return { std::move (name), std::vector<double> (c.begin(), c.end()), true };
}

// At Bass 0 and Middle 1 the tone stack's denominator loses its cubic term:
// the equaliser then has a pole at z = −1, which a zero at −1 cancels, and
// rounding leaves that pole within 1e-16 of the circle, either side. The
// radius admits it; a filter that grows does so by far more (the coupling
// band-pass at 1e8 Hz has a pole about 2e-5 outside).
constexpr long double stableRadius = 1.0L + 1.0e-12L;

bool isStable (const Design& d)
{
    for (const double c : d.coefficients)
        if (! std::isfinite (c))
            return false;
    if (d.cascade)
    {
        for (std::size_t s = 0; s + 6 <= d.coefficients.size(); s += 6)
            if (! isStable (d.coefficients.data() + s + 3, 2, stableRadius))
                return false;
        return true;
    }
    const int order = (int) d.coefficients.size() / 2 - 1;
    return isStable (d.coefficients.data() + order + 1, order, stableRadius);
}

// Every design of the drive and high-gain pedals at a base rate, the
// oversampled ones at the rate the oversampling rule gives, over the whole
// travel of the knobs that shape them.
std::vector<Design> designsAt (double rate)
{
    const double oversampled = rate * overSamplingFactorFor (rate, true);
    const int factor = overSamplingFactorFor (rate, true);
    std::vector<Design> designs {
        direct ("input high-pass", SkarnelFilters::inputHighPass (rate)),
        direct ("output shelf", SkarnelFilters::outputShelf (rate)),
        direct ("Skarnel inter-stage low-pass", SkarnelFilters::interStageLowPass (oversampled)),
        direct ("Skarnel coupling band-pass", SkarnelFilters::couplingFilter (oversampled)),
        cascade ("anti-imaging low-pass", SkarnelFilters::oversamplingLowPass (oversampled, factor)),
        cascade ("anti-aliasing low-pass", SkarnelFilters::oversamplingLowPass (oversampled, 1)),
        cascade ("cabinet high-pass", CabSimProcessor::highPassCoefficients (rate)),
        cascade ("cabinet body", CabSimProcessor::bodyCoefficients (rate)),
        direct ("Vorthal input high-pass", VorthalFilters::inputHighPass (rate)),
        direct ("Vorthal pre-filter", VorthalFilters::preFilter (rate)),
        direct ("Vorthal inter-stage band-pass", VorthalFilters::interStageBandPass (oversampled)),
        direct ("Vorthal inter-stage low-pass", VorthalFilters::interStageLowPass (oversampled)),
        direct ("Vorthal coupling band-pass", VorthalFilters::couplingFilter (oversampled)),
    };
    for (const float gain : { 0.0f, 0.5f, 1.0f })
    {
        designs.push_back (direct ("Skarnel gain " + std::to_string (gain), SkarnelFilters::gainFilter (rate, gain)));
        designs.push_back (direct ("Vorthal gain " + std::to_string (gain), VorthalFilters::gainFilter (rate, gain)));
    }
    for (const float bass : { 0.0f, 0.5f, 1.0f })
        for (const float middle : { 0.0f, 0.5f, 1.0f })
            for (const float treble : { 0.0f, 0.5f, 1.0f })
                designs.push_back (direct ("equaliser " + std::to_string (bass) + " " + std::to_string (middle) + " "
                                               + std::to_string (treble),
                                           SkarnelFilters::equaliser (rate, bass, middle, treble)));
    return designs;
}
} // namespace

TEST (UsableRateRange, EveryRateAHostUsesIsUsable)
{
    for (const double rate : { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0,
                               176400.0, 192000.0, 352800.0, 384000.0, 705600.0, 768000.0 })
        EXPECT_TRUE (isUsableSampleRate (rate)) << rate;
}

// From the lower limit to the upper one, in steps of a sixteenth of an
// octave, the limits themselves and every rate where the oversampling
// factor changes.
TEST (UsableRateRange, EveryDesignIsFiniteAndStableAtEveryUsableRate)
{
    std::vector<double> rates { minUsableSampleRate, maxUsableSampleRate };
    for (double rate = minUsableSampleRate; rate < maxUsableSampleRate; rate *= std::pow (2.0, 1.0 / 16.0))
        rates.push_back (rate);
    for (int factor = 2; factor <= 12; ++factor)
        rates.push_back (600000.0 / factor);

    int checked = 0;
    for (const double rate : rates)
    {
        if (! isUsableSampleRate (rate))
            continue;
        for (const Design& d : designsAt (rate))
        {
            EXPECT_TRUE (isStable (d)) << d.name << " at " << rate << " Hz";
            ++checked;
        }
    }
    EXPECT_GT (checked, 1000);
}

// The step-down sees an unstable filter: a pole just outside the circle,
// and a design far outside the range, where rounding has pushed the
// coupling band-pass's slowest poles out.
TEST (UsableRateRange, TheStabilityCheckSeesAnUnstableFilter)
{
    // 1 − 1.9·z⁻¹ + r²·z⁻²: a pole pair of radius r
    const double justOutside[] = { 1.0, -1.9, 1.0001 };
    EXPECT_FALSE (isStable (justOutside, 2));
    const double justInside[] = { 1.0, -1.9, 0.9999 };
    EXPECT_TRUE (isStable (justInside, 2));
    EXPECT_FALSE (isStable (direct ("", SkarnelFilters::couplingFilter (1.0e8))));
}
