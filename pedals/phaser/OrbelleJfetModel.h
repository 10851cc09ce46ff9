#pragma once

#include <cmath>

// The field-effect transistor of one all-pass stage, used as a voltage-
// controlled resistor. Its current at drain-source voltage v and gate level g
// is v / 18 kOhm (the resistor across it) plus (exp(v * Y(g)) - 1) * Z(g):
// Z and Y are negative, so the transistor's own part saturates at -Z(g).
namespace OrbelleJfet
{
constexpr double capacitance = 9.4e-8;                        // farads per stage
constexpr double parallelConductance = 5.555555555555556e-05; // 1 / 18000
constexpr double restResistance = 600.0;
constexpr double openResistance = 1e10;  // when the current comes out exactly 0
constexpr double flushThreshold = 1e-15;
constexpr double idleVoltage = 1e-5;     // stands in for 0 V, where v / I is 0 / 0

// Current scale Z(g) and exponent coefficient Y(g) in double precision; the
// per-block single-precision vectors of OrbelleJfetVectors follow the same
// formulas.
inline double currentScale (double g) noexcept
{
    return -0.004448843 * std::exp ((g * 0.5503997) * (std::exp (g * -0.9007421) + 1.176061));
}

inline double exponentCoefficient (double g) noexcept
{
    return -0.137937 * std::exp ((g * -3.358078) * (std::exp (g * 1.227908) + 0.4717168)) - 1.06;
}

// Current for v > 0, with Z and Y of the gate level.
inline double forwardCurrent (double v, double z, double y) noexcept
{
    return v * parallelConductance + (std::exp (v * y) - 1.0) * z;
}

// Current for v <= 0 (or not a number): the channel seen from its other end,
// where the gate stands at g - v. That level moves with the voltage, so Z and
// Y are evaluated here per sample, in double precision and unclipped.
inline double reverseCurrent (double v, double g) noexcept
{
    const double h = g - v;
    const double z = currentScale (h);
    const double y = exponentCoefficient (h);
    return -(v * -parallelConductance + (std::exp (y * -v) - 1.0) * z);
}
} // namespace OrbelleJfet
