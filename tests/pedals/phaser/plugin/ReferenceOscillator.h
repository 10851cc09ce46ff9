#pragma once

// A plain, sample-by-sample model of the phaser's oscillator, kept apart from
// the plug-in's code: the speed curve, the glide with its jump and redesign
// rules, the triangle, its centre and the output smoothing, each written out
// as its own formula or difference equation.

#include <cmath>
#include <vector>

namespace orbelle_reference
{
struct Knobs
{
    float speed, bias, depth, ramp;
};

class Oscillator
{
public:
    // The level the pedals warm up on.
    static constexpr float restLevel = -1.085f;

    void prepare (double sampleRate, const Knobs& knobs, bool bypass)
    {
        const double T = 1.0 / sampleRate;
        phase = 0.0;
        designGlide (T, knobs.ramp);
        glideOut = 0.0; // the glide's input memory is kept

        smoothB = T / (T + 0.234);
        smoothA = (T - 0.234) / (T + 0.234);
        smoothIn = 0.0f;
        smoothOut = 0.0;

        lastRamp = knobs.ramp;
        lastBypass = bypass;
    }

    std::vector<float> block (double sampleRate, int n, const Knobs& knobs, bool bypass)
    {
        const double T = 1.0 / sampleRate;
        const double speed = knobs.speed;
        const double target = std::exp (std::pow (speed, 0.8675) * 5.860031692) * 0.0443475923 * T;

        if (bypass || knobs.ramp == 0.0f || lastBypass)
        {
            glideOut = target;
        }
        else if (! (knobs.ramp == lastRamp))
        {
            designGlide (T, knobs.ramp);
        }
        lastRamp = knobs.ramp;
        lastBypass = bypass;

        const double amp = ((double) knobs.depth - 0.5) * (double) 1.1f + (double) 0.52f;
        const auto offset = (float) (-1.0850000381469727 - ((double) knobs.bias - 0.5));

        std::vector<float> control ((std::size_t) n);
        for (int i = 0; i < n; ++i)
        {
            double step = glideB * target + glideB * glideIn - glideA * glideOut;
            if (std::fabs (step) < 1e-15)
                step = 0.0;
            glideIn = target;
            glideOut = step;

            phase += step;
            if (phase >= 1.0)
                phase -= 1.0;
            const double triangle = phase <= 0.5 ? (-4.0 * amp) * phase + amp : (phase - 0.5) * (4.0 * amp) - amp;
            const float level = (float) triangle + offset;

            double smoothed = smoothB * level + smoothB * smoothIn - smoothA * smoothOut;
            if (std::fabs (smoothed) < 1.000000045813705e-18)
                smoothed = 0.0;
            smoothIn = level;
            smoothOut = smoothed;
            control[(std::size_t) i] = (float) smoothed;
        }
        return control;
    }

private:
    // Low-pass with unity gain at DC and a time constant of 6 r^2 + 1.5 s.
    void designGlide (double T, float ramp)
    {
        const double r = ramp;
        const double span = 12.0 * r * r + 3.0;
        glideB = T / (T + span);
        glideA = (T - span) / (T + span);
    }

    double phase = 0.0;
    double glideB = 0.0, glideA = 0.0, glideIn = 0.0, glideOut = 0.0;
    double smoothB = 0.0, smoothA = 0.0, smoothOut = 0.0;
    float smoothIn = 0.0f;
    float lastRamp = 0.0f;
    bool lastBypass = false;
};
} // namespace orbelle_reference
