/*
 * Describes the Skarnel signal chain as a Chain subclass and checks that SkarnelProcessor follows
 * it over the shared frame cases plus three of its own. The front end and gain filter are designed
 * at the host rate, while the inter-stage low-pass and coupling band-pass are designed at the
 * oversampled rate that core runs at. frontEnd high-passes the input and adds a bias; core runs
 * two waveshapers with the inter-stage and coupling filters between them.
 */
#include <gtest/gtest.h>

#include "pedals/drive/KRVLWholePedalRun.h"
#include "pedals/drive/SkarnelProcessor.h"

using namespace krvlref;

namespace
{
// The drive pedal's own parts of the chain: the input high-pass and its bias,
// the inverting third-order gain filter, and two gain stages joined by a
// first-order low-pass and the inverting fifth-order coupling band-pass.
class SkarnelReference : public Chain
{
public:
    SkarnelReference() : Chain (3) {}

private:
    void designFrontEnd (double rate) override
    {
        // First-order high-pass 1.962·tau·s / (1 + tau·s), coefficients ascending in s: zero at
        // DC, 1.962 at high frequencies; 1.962·tau is the β₁ the Vorthal tests quote.
        const double tau = 0.022090000157959366;
        input.design (bilinear ({ 0.0, 1.962 * tau }, { 1.0, tau }, rate));
    }

    Coefficients gainDesign (double rate, float gainKnob) const override
    {
        // R is 1200 plus 50000 times the tapered, clamped knob; the numerator −R·(1 + 0.02632·s)(1
        // + 1.216e-8·s) makes the stage inverting, with DC gain −R/58200.
        const double R = (double) taper (clampKnob (gainKnob)) * 50000.0 + 1200.0;
        // Every denominator term above the constant is affine in R, so each knob value needs a
        // fresh third-order design.
        return bilinear (multiply (multiply ({ -R }, { 1.0, 0.02632 }), { 1.0, 1.216e-8 }),
                         { 58200.0, 57.904707712 + 3.443112e-5 * R, 7.0411264e-7 + 3.425633902464e-8 * R,
                           3.309329408e-16 * R },
                         rate);
    }

    void designCore (double oversampledRate) override
    {
        // Low-pass 1/(1 + 3.74e-5·s), corner 1/(2π·3.74e-5) ≈ 4.26 kHz.
        interStage.design (bilinear ({ 1.0, 0.0 }, { 1.0, 3.74e-5 }, oversampledRate));
        const double R = 130000.0;
        // The numerator starts with 0 and −R, so it carries a factor of s and blocks DC; with R
        // fixed at 130000 the fifth-order band-pass is designed once per rate.
        coupling.design (bilinear (multiply ({ 0.0, -R }, { 4.7e-7, 1.7839186144e-10, 7.68764391648e-15, 4.387816224e-22 }),
                                   { 1.0, 0.009262557152 + 2.216e-10 * R, 1.7601883704e-6 + 2.0525757152e-12 * R,
                                     4.3094288031168e-11 + 3.8999337144e-16 * R,
                                     2.45717708544e-18 + 9.5374651551168e-21 * R, 2.45717708544e-28 * R },
                                   oversampledRate));
    }

    void frontEnd (float* x, int n) override
    {
        input.run (x, n);
        // Adds a fixed bias of 0.0174 after the high-pass, so silence reaches the core as a
        // constant.
        for (int i = 0; i < n; ++i)
            x[i] = x[i] + 0.0174f;
    }

    void core (float* w, int K) override
    {
        // The two parameter sets differ throughout; the second leads with 0.039 where the first
        // leads with 0.
        waveshape ({ 0.0f, 0.002027f, -1.699387f, 0.9748273f, -2.167607f, 0.4777365f, 1.780017f }, w, K);
        interStage.run (w, K);
        coupling.run (w, K);
        waveshape ({ 0.039f, 0.003093f, -1.305264f, 0.5009423f, -2.268147f, 0.5585099f, 1.778089f }, w, K);
    }

    // Orders match the designs: first, first and fifth.
    DirectForm input { 1 }, interStage { 1 }, coupling { 5 };
};

// This pedal's own cases beside the shared ones.
std::vector<Case> cases()
{
    // Starts from the cases every drive pedal shares.
    auto table = sharedFrameCases();
    // Adds a quiet sine with low knobs, a 192 kHz run (factor 3) with knob moves and a prepare
    // mid-fade, and an 88.2 kHz run that the host moves to 48 kHz without preparing.
    table.insert (table.end(), {
        { "48 kHz quiet sine, every knob low", 48000.0, 512, { 0.0f, 0.0f, 0.0f, 0.0f, 0.3f }, false,
          { Signal::sine, 1000.0, 0.02f }, 24 },
        { "192 kHz sine (factor 3), prepared again mid-fade", 192000.0, 1024, { 0.6f, 0.6f, 0.3f, 0.8f, 0.7f }, true,
          { Signal::sine, 3000.0, 0.5f }, 80,
          { { 2, Control::gain, 0.95f }, { 3, Control::middle, 0.8f }, { 10, Control::prepare, 0 },
            { 12, Control::treble, 0.2f }, { 13, Control::bass, 0.0f } } },
        { "88.2 kHz noise, host moves to 48 kHz without preparing", 88200.0, 512, { 0.4f, 0.5f, 0.5f, 0.5f, 0.5f },
          false, { Signal::noise, 0, 0.3f }, 60,
          { { 2, Control::gain, 0.8f }, { 10, Control::rate, 48000.0f }, { 12, Control::bass, 0.7f } } },
    });
    return table;
}
} // namespace

TEST (SkarnelWholePedal, FollowsTheChainStepByStep)
{
    // Runs every case through both SkarnelProcessor and SkarnelReference.
    expectFollowsReference<SkarnelProcessor, SkarnelReference> (cases());
}
