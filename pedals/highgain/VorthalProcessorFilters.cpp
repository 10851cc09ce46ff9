/*
 * Designs the high-gain pedal's own filters in the drive pedal's coefficient layout. Most go
 * through bilinearDesign from circuit coefficients in ascending powers of s. preFilter instead
 * writes its z-domain coefficients directly from the sample period. Only gainFilter depends on a
 * knob, through gainResistance.
 */
#include "pedals/highgain/VorthalProcessorFilters.h"

#include "pedals/drive/BilinearTransform.h"
#include "pedals/drive/LevelStage.h"
#include "pedals/drive/SkarnelProcessorFilters.h"

// Circuit constants are kept as the sums and products of component values
// they come from, in the order they were derived: the designs must land on
// the same doubles as the reference model, so the terms are not folded.
namespace VorthalFilters
{
FirstOrder inputHighPass (double sampleRate) noexcept
{
    // 1.962 has no exact float value, so the widened float differs from the drive pedal's double
    // default in its last digits.
    return SkarnelFilters::inputHighPass (sampleRate, (double) 1.962f);
}

SecondOrder preFilter (double sampleRate) noexcept
{
    const double T = 1.0 / sampleRate;
    const double TT = T * T;
    // The denominator is the bilinear transform of 28200 + u·s + 0.0010233216·s², scaled by T²,
    // with u = 17.12304. At 0 Hz (z = 1) the numerator sums to −2400·T² and the denominator to
    // 112800·T², giving −1/47.
    const double u = 15.228000000000002 + 1.8143999999999998 + 0.08063999999999999;
    return { 1200.0 * TT - 2.0 * 15.228 * T,
             -2.0 * 1200.0 * TT,
             2.0 * 15.228 * T - 1200.0 * TT,
             28200.0 * TT + 2.0 * u * T + 0.0040932864,
             2.0 * 28200.0 * TT - 0.0081865728,
             28200.0 * TT - 2.0 * u * T + 0.0040932864 };
}

double gainResistance (float gain) noexcept
{
    return (double) levelTaper (SkarnelFilters::clampKnob (gain)) * 50000.0 + 1500.0;
}

SecondOrder gainFilter (double sampleRate, float gain) noexcept
{
    const double R = gainResistance (gain);
    // R = 51500 gives 42.9 at 0 Hz and an s term of about 0.0279. That puts the first pole near
    // 1200/0.0279 ≈ 43000 rad/s (6.8 kHz); R = 1500 puts it near 231 kHz.
    return bilinearDesign<2> ({ R, R * 1.216e-8, 0.0 },
                              { 1200.0,
                                1.4592e-5 + (1.4592e-7 + 3.96e-7) * R,
                                3.3e-10 * R * 1.216e-10 * 100.0 * 1200.0 },
                              sampleRate);
}

SecondOrder interStageBandPass (double oversampledRate) noexcept
{
    constexpr double Rb = 18000.0;
    // With Rb = 18000 the s terms are −0.00846 above and 0.00328 below, giving about
    // −0.00846/0.00328 ≈ −2.58 mid-band.
    return bilinearDesign<2> ({ 0.0, -4.7e-7 * Rb, 0.0 },
                              { 1.0, 0.003196 + 4.7e-9 * Rb, 1.5021199999999998e-11 * Rb },
                              oversampledRate);
}

FirstOrder interStageLowPass (double oversampledRate) noexcept
{
    return bilinearDesign<1> ({ -1.0, 0.0 }, { 1.0, 2.2e-5 }, oversampledRate);
}

FourthOrder couplingFilter (double oversampledRate) noexcept
{
    constexpr double Rc = 220000.0;
    const double n1 = 2.2e-6;
    const double n2 = 4.0326e-9 + 1.819136e-13;
    const double n3 = 3.3344762880000003e-16;
    const double d1 = (0.01034 + 0.00858 + 0.001833 + 8.2688e-8) + (1.216e-10 + 2.2e-10) * Rc;
    const double d2 = (1.895322e-5 + 8.549939200000001e-10 + 7.0946304e-10 + 1.51567104e-10)
                      + (2.2748e-12 + 1.8875999999999998e-12 + 1.257344e-12 + 1.043328e-12 + 4.0326e-13
                         + 2.228928e-13 + 1.8191359999999998e-17)
                            * Rc;
    const double d3 = 1.5672038553600001e-12
                      + (4.169708400000001e-15 + 2.3047115520000003e-15 + 1.880986624e-19 + 1.560818688e-19
                         + 3.334476288e-20)
                            * Rc;
    const double d4 = 3.4478484817920003e-22 * Rc;
    // Near 0 Hz the response rises as Rc·n1·s = 0.484·s.
    return bilinearDesign<4> ({ 0.0, Rc * n1, Rc * n2, Rc * n3, 0.0 }, { 1.0, d1, d2, d3, d4 }, oversampledRate);
}
} // namespace VorthalFilters
