#pragma once

#include <cmath>

// The speed knob's exponential curve, from 0.0443 Hz at 0 to 15.554 Hz at 1,
// and its inverse for showing the running speed as a knob position.
namespace OrbelleSpeedCurve
{
constexpr double slowestRate = 0.0443475923;    // Hz at speed 0
constexpr double curveExponent = 0.8675;
constexpr double inverseCurveExponent = 1.1527377521613833; // 1 / 0.8675
constexpr double logSpan = 5.860031692;         // ln (fastest / slowest)

// Phase increment per sample, in cycles. The evaluation order is part of the
// sound: the glide and the display both compare against this exact value.
inline double incrementPerSample (double speed, double samplePeriod) noexcept
{
    return std::exp (std::pow (speed, curveExponent) * logSpan) * slowestRate * samplePeriod;
}

// Knob position in [0, 1] that runs at rateHz; a rate that is not a number
// shows as the fastest position.
inline double speedForRate (double rateHz) noexcept
{
    if (rateHz <= slowestRate)
        return 0.0;
    const double position = std::pow (std::log (rateHz / slowestRate) / logSpan, inverseCurveExponent);
    return position < 1.0 ? position : 1.0;
}
} // namespace OrbelleSpeedCurve
