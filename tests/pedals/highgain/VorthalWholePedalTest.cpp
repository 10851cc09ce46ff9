/*
 * Checks the Vorthal processor against a reference Chain subclass built here. VorthalReference
 * designs its filters by bilinear transforms from continuous-time coefficients. The front end is
 * designed at the host rate and the core at the oversampled rate. The gain filter is designed from
 * the gain knob. At run time the front end is filtered in place, then the core is shaped three
 * times with filters between the stages. cases() appends three pedal-specific scenarios to the
 * shared frame cases, and expectFollowsReference runs the processor and the reference over all of
 * them.
 */
#include <gtest/gtest.h>

#include "pedals/drive/KRVLWholePedalRun.h"
#include "pedals/highgain/VorthalProcessor.h"

using namespace krvlref;

namespace
{
// The high-gain pedal's own parts of the chain: input high-pass and inverting
// pre-filter, the second-order gain filter, and three gain stages joined by a
// band-pass and an inverting low-pass, then a fourth-order band-pass and a bias.
class VorthalReference : public Chain
{
public:
    VorthalReference() : Chain (2) {}

private:
    void designFrontEnd (double rate) override
    {
        // The coefficient lists are in ascending powers of s. The input filter is 1.962·τs / (1 +
        // τs): zero at DC, a gain of 1.962 at high frequencies, and a corner at 1/(2πτ), about 7.2
        // Hz.
        const double tau = 0.022090000157959366;
        input.design (bilinear ({ 0.0, 1.9620000123977661 * tau }, { 1.0, tau }, rate));

        // numerator given in z as it stands; denominator the transform of
        // 28200 + u·s + 0.0010233216·s²
        const double T = 1.0 / rate;
        // u sums three terms, about 17.123, as the s¹ coefficient of the denominator.
        const double u = 15.228000000000002 + 1.8143999999999998 + 0.08063999999999999;
        const auto denominator = bilinear ({ 1.0 }, { 28200.0, u, 0.0010233216 }, rate);
        // The three numerator values are already in z, written in T. Only elements 3 to 5 of the
        // transformed second-order pair, its denominator, are used.
        pre.design ({ 1200.0 * T * T - 2.0 * 15.228 * T, -2.0 * 1200.0 * T * T, 2.0 * 15.228 * T - 1200.0 * T * T,
                      denominator[3], denominator[4], denominator[5] });
    }

    Coefficients gainDesign (double rate, float gainKnob) const override
    {
        // R rises linearly with the tapered knob: 1500 at a taper value of 0 and 51500 at 1.
        const double R = (double) taper (clampKnob (gainKnob)) * 50000.0 + 1500.0;
        // R sets both the numerator and two denominator terms, so the knob moves gain and poles
        // together. The DC gain is R/1200: 1.25 at R = 1500, about 42.9 at R = 51500.
        return bilinear ({ R, R * 1.216e-8 },
                         { 1200.0, 1.4592e-5 + (1.4592e-7 + 3.96e-7) * R, 3.3e-10 * R * 1.216e-10 * 100.0 * 1200.0 },
                         rate);
    }

    // These filters run inside the core, so they are designed at the oversampled rate that core()
    // runs at.
    void designCore (double oversampledRate) override
    {
        const double Rb = 18000.0;
        // The numerator has no s⁰ term and a negative s term, so this filter passes nothing at DC
        // and flips sign.
        bandPass.design (bilinear ({ 0.0, -4.7e-7 * Rb }, { 1.0, 0.003196 + 4.7e-9 * Rb, 1.5021199999999998e-11 * Rb },
                                   oversampledRate));
        // -1/(1 + 2.2e-5·s) has a DC gain of -1 and a corner near 1/(2π·2.2e-5) ≈ 7.2 kHz.
        lowPass.design (bilinear ({ -1.0, 0.0 }, { 1.0, 2.2e-5 }, oversampledRate));

        const double Rc = 220000.0;
        const double n1 = 2.2e-6, n2 = 4.0326e-9 + 1.819136e-13, n3 = 3.3344762880000003e-16;
        // Each denominator coefficient is a fixed part plus a part proportional to Rc = 220000.
        // Changing Rc moves every term but the leading 1.
        const double d1 = 0.01034 + 0.00858 + 0.001833 + 8.2688e-8 + (1.216e-10 + 2.2e-10) * Rc;
        const double d2 = 1.895322e-5 + 8.549939200000001e-10 + 7.0946304e-10 + 1.51567104e-10
                          + (2.2748e-12 + 1.8875999999999998e-12 + 1.257344e-12 + 1.043328e-12 + 4.0326e-13
                             + 2.228928e-13 + 1.8191359999999998e-17)
                                * Rc;
        const double d3 = 1.5672038553600001e-12
                          + (4.169708400000001e-15 + 2.3047115520000003e-15 + 1.880986624e-19 + 1.560818688e-19
                             + 3.334476288e-20)
                                * Rc;
        const double d4 = 3.4478484817920003e-22 * Rc;
        // Fourth order with a zero s⁰ numerator term, so the coupling stage blocks DC.
        coupling.design (bilinear ({ 0.0, Rc * n1, Rc * n2, Rc * n3 }, { 1.0, d1, d2, d3, d4 }, oversampledRate));
    }

    // Runs at the host rate, in place: the high-pass first, then the second-order pre-filter.
    void frontEnd (float* x, int n) override
    {
        input.run (x, n);
        pre.run (x, n);
    }

    void core (float* w, int K) override
    {
        // The first values of the three stage lists, 0, 0 and 0.066, are the offsets the
        // waveshaper test expects for stages 1 to 3.
        waveshape ({ 0.0f, 0.00278f, -1.111962f, 0.4036025f, -2.232519f, 0.4750355f, 1.765962f }, w, K);
        bandPass.run (w, K);
        lowPass.run (w, K);
        waveshape ({ 0.0f, 0.059869f, -5.053084f, 4.941823f, -1.552073f, 0.4507014f, 0.489068f }, w, K);
        coupling.run (w, K);
        waveshape ({ 0.066f, 0.003673f, -1.21313f, 0.4040485f, -2.314048f, 0.5739445f, 1.761059f }, w, K);
    }

    // Each filter's order matches its design: two coefficients per side for order 1, six values
    // for pre, and five denominator terms for coupling.
    DirectForm input { 1 }, pre { 2 }, bandPass { 2 }, lowPass { 1 }, coupling { 4 };
};

// This pedal's own cases beside the shared ones.
std::vector<Case> cases()
{
    auto table = sharedFrameCases();
    // Entries read as a label, rate, block size, five knobs, a flag, the signal, a block count and
    // optional events of {block, control, value}. Here the events change knobs, re-prepare at
    // block 10, or change the rate at block 10 without a prepare.
    table.insert (table.end(), {
        { "32 kHz quiet sine, every knob low (factor held at 12)", 32000.0, 512, { 0.0f, 0.0f, 0.0f, 0.0f, 0.3f }, false,
          { Signal::sine, 1000.0, 0.02f }, 24 },
        { "176.4 kHz sine (factor 3), prepared again mid-fade", 176400.0, 1024, { 0.6f, 0.6f, 0.3f, 0.8f, 0.7f }, true,
          { Signal::sine, 3000.0, 0.5f }, 80,
          { { 2, Control::gain, 0.95f }, { 3, Control::middle, 0.8f }, { 10, Control::prepare, 0 },
            { 12, Control::treble, 0.2f }, { 13, Control::bass, 0.0f } } },
        { "48 kHz noise, host moves to 96 kHz without preparing", 48000.0, 512, { 0.4f, 0.5f, 0.5f, 0.5f, 0.5f },
          false, { Signal::noise, 0, 0.3f }, 80,
          { { 2, Control::gain, 0.8f }, { 10, Control::rate, 96000.0f }, { 12, Control::bass, 0.7f },
            { 14, Control::gain, 0.0f } } },
    });
    return table;
}
} // namespace

TEST (VorthalWholePedal, FollowsTheChainStepByStep)
{
    expectFollowsReference<VorthalProcessor, VorthalReference> (cases());
}
