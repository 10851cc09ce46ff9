/*
 * Turns circuit models into digital filter coefficients. Each design writes an analogue transfer
 * function as numerator and denominator coefficients in ascending powers of s, built from
 * component values and, for the gain and tone designs, from knob settings. It then hands them to
 * bilinearDesign at the rate the filter runs at. The oversampling low-pass is four second-order
 * designs packed end to end.
 */
#include "pedals/drive/SkarnelProcessorFilters.h"

#include "pedals/drive/BilinearTransform.h"
#include "pedals/drive/LevelStage.h"

namespace SkarnelFilters
{
// A NaN passes through unchanged, since both comparisons are false for it.
float clampKnob (float value) noexcept
{
    if (value < 0.0f)
        return 0.0f;
    if (value > 1.0f)
        return 1.0f;
    return value;
}

FirstOrder inputHighPass (double sampleRate, double plateauGain) noexcept
{
    // H(s) = plateauGain·tau·s / (1 + tau·s): nothing at 0 Hz, and plateauGain well above the
    // corner 1/(2π·0.02209) ≈ 7.2 Hz.
    constexpr double tau = 0.022090000157959366;
    return bilinearDesign<1> ({ 0.0, plateauGain * tau }, { 1.0, tau }, sampleRate);
}

double gainResistance (float gain) noexcept
{
    return (double) levelTaper (clampKnob (gain)) * 50000.0 + 1200.0;
}

ThirdOrder gainFilter (double sampleRate, float gain) noexcept
{
    // R also enters the s, s² and s³ denominator terms, so the corners move with the knob. R =
    // 30000 gives about −0.515 at 0 Hz. The s³ numerator term is 0, so the response falls as 1/f
    // at the top.
    const double R = gainResistance (gain);
    // −R·(1 + 0.02632·s)·(1 + 1.216e-8·s), expanded
    return bilinearDesign<3> ({ -R, -R * 0.02632001216, -R * 3.200512e-10, 0.0 },
                              { 58200.0,
                                57.904707712 + 3.443112e-5 * R,
                                7.0411264e-7 + 3.425633902464e-8 * R,
                                3.309329408e-16 * R },
                              sampleRate);
}

ThirdOrder equaliser (double sampleRate, float bass, float middle, float treble) noexcept
{
    const double m = middle;
    const double t = treble;
    // Middle splits one 5 kΩ pot between RB and RM, and Treble splits one 50 kΩ pot between RT and
    // RTc. So RB + RM = 200000·L(bass) + 5000 and RT + RTc = 50000; e.g. middle 0.5 gives RM =
    // 2500 and adds 2500 to RB.
    const double RB = 200000.0 * (double) levelTaper (clampKnob (bass)) + 5000.0 * (1.0 - m);
    const double RM = 5000.0 * m;
    const double RT = 50000.0 * t;
    const double RTc = 50000.0 * (1.0 - t);

    const double b1 = 0.01 * RB + 0.02 * RM;
    const double b2 = 4.4e-7 * (RB + RM + RT) + 1e-9 * RB * RM + 2.2e-11 * RB * RT + 2.2e-11 * RB * RTc
                      + 4.4e-11 * RM * RT + 4.4e-11 * RM * RTc;
    const double b3 = 2.2e-14 * RB * RM + 2.2e-14 * RB * RT + 2.2e-18 * RB * RM * RT + 2.2e-18 * RB * RM * RTc;

    const double a0 = 100000.0 + RB + RM + RT;
    const double a1 = 200.0 + 0.012 * RB + 0.022 * RM + 0.00222 * RT + 0.00022 * RTc + 1e-7 * RB * RM
                      + 1e-7 * RB * RT + 2.2e-9 * RB * RTc + 2e-7 * RM * RT + 2.2e-9 * RM * RTc + 2.2e-9 * RT * RTc;
    const double a2 = 1.022e-5 * RB + 4.4e-7 * (RM + RT + RTc) + 1.1e-9 * RB * RM + 1.22e-10 * RB * RT
                      + 2.64e-11 * RB * RTc + 4.4e-11 * RM * RT + 4.84e-11 * RM * RTc + 4.4e-12 * RT * RTc
                      + 1e-14 * RB * RM * RT + 2.2e-16 * RB * RM * RTc + 2.2e-16 * RB * RT * RTc
                      + 4.4e-16 * RM * RT * RTc;
    const double a3 = 2.2e-14 * (RB * RM + RB * RT + RB * RTc) + 2.2e-18 * RB * RM * RT + 2.42e-18 * RB * RM * RTc
                      + 2.2e-19 * RB * RT * RTc + 2.2e-23 * RB * RM * RT * RTc;

    return bilinearDesign<3> ({ 0.0, b1, b2, b3 }, { a0, a1, a2, a3 }, sampleRate);
}

FirstOrder outputShelf (double sampleRate) noexcept
{
    // (43000 + 0.726·s)/(10000 + 0.726·s): the gain steps down between a pole near 2.19 kHz and a
    // zero near 9.43 kHz.
    return bilinearDesign<1> ({ 43000.0, 0.726 }, { 10000.0, 0.726 }, sampleRate);
}

FirstOrder interStageLowPass (double oversampledRate) noexcept
{
    return bilinearDesign<1> ({ 1.0, 0.0 }, { 1.0, 3.74e-5 }, oversampledRate);
}

FifthOrder couplingFilter (double oversampledRate) noexcept
{
    constexpr double R = 130000.0;
    // The numerator runs from s¹ to s⁴ against an s⁵ denominator, so the filter blocks 0 Hz and
    // falls as 1/f at the top. Near 0 Hz it rises as −R·4.7e-7·s ≈ −0.061·s.
    return bilinearDesign<5> ({ 0.0,
                                -R * 4.7e-7,
                                -R * 1.7839186144e-10,
                                -R * 7.68764391648e-15,
                                -R * 4.387816224e-22,
                                0.0 },
                              { 1.0,
                                0.009262557152 + 2.216e-10 * R,
                                1.7601883704e-6 + 2.0525757152e-12 * R,
                                4.3094288031168e-11 + 3.8999337144e-16 * R,
                                2.45717708544e-18 + 9.5374651551168e-21 * R,
                                2.45717708544e-28 * R },
                              oversampledRate);
}

FourBiquads oversamplingLowPass (double oversampledRate, int factorGain) noexcept
{
    // per section: s² coefficient of the numerator (a pair of zeros on the
    // frequency axis), then the s and s² coefficients of the denominator
    constexpr double sections[4][3] = {
        { 8.687677e-11, 1.384422e-6, 1.55478e-10 },
        { 6.805631e-11, 5.405506e-6, 1.787184e-10 },
        { 3.457541e-11, 1.493861e-5, 2.52558e-10 },
        { 4.698484e-12, 3.710745e-5, 4.323124e-10 },
    };

    FourBiquads coeffs {};
    for (int s = 0; s < 4; ++s)
    {
        const auto section = bilinearDesign<2> ({ 1.0, 0.0, sections[s][0] }, { 1.0, sections[s][1], sections[s][2] },
                                                oversampledRate);
        // Section s fills coeffs[6s..6s+5] as b0, b1, b2, a0, a1, a2.
        for (int k = 0; k < 6; ++k)
            coeffs[(std::size_t) (6 * s + k)] = section[(std::size_t) k];
    }

    // Scaling only the first numerator lifts the whole cascade, which is otherwise 1 at 0 Hz; e.g.
    // factorGain 4 gives 4 at 0 Hz.
    if (factorGain >= 2)
        for (int k = 0; k < 3; ++k)
            coeffs[(std::size_t) k] *= (double) factorGain;

    return coeffs;
}
} // namespace SkarnelFilters
