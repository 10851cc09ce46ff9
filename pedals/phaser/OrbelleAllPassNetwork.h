#pragma once

// Six cascaded first-order all-pass stages, each a capacitor and a transistor
// whose resistance follows the current through it. The resistance found at
// one sample sets the stage's corner for the next, so every stage is a serial
// chain from sample to sample and runs in double precision.
//
// The stages are run one after the other for each sample.
// Skewing them (stage k on sample i - k) would make their steps independent,
// so that they could overlap, with the same results.
class OrbelleAllPassNetwork
{
public:
    static constexpr int numStages = 6;

    // Silent stages at the rest resistance.
    void reset() noexcept;

    // Replaces data[0..n) by the sixth stage's output. control holds the gate
    // level per sample, currentScale and exponentCoefficient its Z and Y
    // (OrbelleJfetVectors); all three must hold n values.
    void process (float* data, const float* control, const float* currentScale,
                  const float* exponentCoefficient, int n, double samplePeriod) noexcept;

    double getResistance (int stage) const noexcept { return jfetResistance[stage]; }

    // True when every stage's memory holds finite numbers.
    bool isFinite() const noexcept;

private:
    double stageInput[numStages] {};     // previous sample's input
    double stageVoltage[numStages] {};   // previous voltage across the transistor
    double stageOutput[numStages] {};
    double jfetResistance[numStages] {}; // ohms, found at the previous sample
};
