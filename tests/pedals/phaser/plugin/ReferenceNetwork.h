#pragma once

// A plain, sample-by-sample model of one channel of the phaser pedal, kept
// apart from the plug-in's code: six capacitor-and-transistor all-pass
// stages whose resistance follows the current, the one-to-one dry sum and
// the fixed output filter. The transistor law is evaluated for every sample
// and stage from its published coefficients.

#include <algorithm>
#include <cmath>
#include <vector>

namespace orbelle_reference
{
class Network
{
public:
    // Rest state, output filter designed, and half a second of silence at
    // the rest level, block by block as the pedal is handed it.
    void prepare (double sampleRate, int blockSize, float restLevel)
    {
        for (Stage& s : stages)
            s = Stage {};

        const double T = 1.0 / sampleRate;
        const double rc = 47000.0 * 7.8e-7;
        const double a0 = -rc - 10000.0 * T;
        filterB0 = 0.475 * (-rc - 13900.0 * T) / a0;
        filterB1 = 0.475 * (rc - 13900.0 * T) / a0;
        filterA1 = (rc - 10000.0 * T) / a0;
        filterIn = 0.0f;
        filterOut = 0.0;

        const int m = (int) (0.5 * sampleRate / blockSize);
        const int passes = m >= 2 ? m : 1;
        const std::vector<float> control ((std::size_t) blockSize, restLevel);
        for (int pass = 0; pass < passes; ++pass)
        {
            std::vector<float> silence ((std::size_t) blockSize, 0.0f);
            process (silence.data(), control.data(), blockSize, sampleRate);
        }
    }

    void process (float* data, const float* control, int n, double sampleRate)
    {
        const double T = 1.0 / sampleRate;
        for (int i = 0; i < n; ++i)
        {
            const float dry = data[i];
            double x = dry;
            for (Stage& s : stages)
                x = s.run (x, control[i], T);
            const float mixed = (float) x + dry;

            double y = filterB0 * mixed + filterB1 * filterIn - filterA1 * filterOut;
            if (std::fabs (y) < 1.000000045813705e-18)
                y = 0.0;
            filterIn = mixed;
            filterOut = y;
            data[i] = (float) y;
        }
    }

private:
    // The transistor's current scale Z(g) and exponent coefficient Y(g).
    // For a positive voltage they are taken at the gate level in single
    // precision, as the pedal computes them once per block.
    static float currentScaleAtGate (float g)
    {
        const float inner = std::exp (std::clamp (g * -0.9007421f, -70.0f, 70.0f)) + 1.176061f;
        return std::exp (std::clamp (inner * g * 0.5503997f, -70.0f, 70.0f)) * -0.004448843f;
    }

    static float exponentCoefficientAtGate (float g)
    {
        const float inner = std::exp (std::clamp (g * 1.227908f, -70.0f, 70.0f)) + 0.4717168f;
        return std::exp (std::clamp (inner * g * -3.358078f, -70.0f, 70.0f)) * -0.137937f - 1.06f;
    }

    // For a negative voltage they are taken in double precision at the level
    // g - v seen from the channel's other end.
    static double currentScale (double h)
    {
        return -0.004448843 * std::exp ((h * 0.5503997) * (std::exp (h * -0.9007421) + 1.176061));
    }

    static double exponentCoefficient (double h)
    {
        return -0.137937 * std::exp ((h * -3.358078) * (std::exp (h * 1.227908) + 0.4717168)) - 1.06;
    }

    // Current at drain-source voltage v with the gate at g: 18 kOhm in
    // parallel with the transistor, whose part saturates at -Z.
    static double current (double v, float g)
    {
        if (v > 0.0)
        {
            const double z = currentScaleAtGate (g);
            const double y = exponentCoefficientAtGate (g);
            return v / 18000.0 + (std::exp (v * y) - 1.0) * z;
        }
        const double h = (double) g - v;
        return -((-v) / 18000.0 + (std::exp ((-v) * exponentCoefficient (h)) - 1.0) * currentScale (h));
    }

    struct Stage
    {
        double previousInput = 0.0;
        double previousVoltage = 0.0;
        double resistance = 600.0;

        // High-pass sN / (1 + sN), N = R C, by the bilinear transform; the
        // all-pass output is twice the high-pass minus the input.
        double run (double x, float g, double T)
        {
            const double N = resistance * 9.4e-8;
            double v = (N * (x - previousInput) - (T - N) * previousVoltage) / (T + N);
            if (std::fabs (v) < 1e-15)
                v = 0.0;
            if (v == 0.0)
                v = 1e-5;

            const double i = current (v, g);
            resistance = i == 0.0 ? 1e10 : v / i;
            previousInput = x;
            previousVoltage = v;
            return 2.0 * v - x;
        }
    };

    Stage stages[6];
    double filterB0 = 0.0, filterB1 = 0.0, filterA1 = 0.0, filterOut = 0.0;
    float filterIn = 0.0f;
};
} // namespace orbelle_reference
