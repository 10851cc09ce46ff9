#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <vector>

// What a host may throw at a plug-in, shared by the hosted and the
// in-process cases.
namespace cases
{
inline constexpr std::array<double, 8> sampleRates { 22050.0, 44100.0, 48000.0, 88200.0,
                                                     96000.0, 176400.0, 192000.0, 384000.0 };

// Rates no host should prepare at, but a broken one might: the pedals take
// them as no rate at all. The usable range is 8 kHz to 768 kHz.
struct BadRate
{
    const char* name;
    double rate;
};

inline const std::vector<BadRate> unusableSampleRates {
    { "0 Hz", 0.0 },
    { "NaN", std::numeric_limits<double>::quiet_NaN() },
    { "-48 kHz", -48000.0 },
    { "1e-310 Hz", 1.0e-310 }, // subnormal: 1 / rate overflows
    { "1e-300 Hz", 1.0e-300 },
    { "1e-10 Hz", 1.0e-10 },
    { "just below 8 kHz", std::nextafter (8000.0, 0.0) },
    { "just above 768 kHz", std::nextafter (768000.0, 1.0e6) },
    { "1e8 Hz", 1.0e8 },
    { "1e12 Hz", 1.0e12 },
    { "largest double", std::numeric_limits<double>::max() },
    { "infinity", std::numeric_limits<double>::infinity() },
};

// Handed out in this order, block after block; 0 is an empty block.
inline const std::vector<int> blockSizes { 0, 1, 2, 3, 7, 64, 333, 512, 1024, 4096, 8192 };
inline constexpr int largestBlock = 8192;

struct Layout
{
    int inputs, outputs;
};

// Layouts the plug-ins must accept and process.
inline constexpr std::array<Layout, 5> acceptedLayouts { Layout { 2, 2 }, Layout { 1, 1 }, Layout { 1, 2 },
                                                         Layout { 2, 1 }, Layout { 1, 4 } };
// Layouts they must refuse: more inputs than there are pedals.
inline constexpr std::array<Layout, 3> refusedLayouts { Layout { 3, 3 }, Layout { 6, 6 }, Layout { 3, 1 } };

// Input samples no host should send, but some do.
struct BadSample
{
    const char* name;
    float value;
};

inline const std::vector<BadSample> badSamples {
    { "NaN", std::numeric_limits<float>::quiet_NaN() },
    { "PlusInfinity", std::numeric_limits<float>::infinity() },
    { "MinusInfinity", -std::numeric_limits<float>::infinity() },
    { "Huge", 1.0e30f },
    { "MinusHuge", -1.0e30f },
    { "Largest", std::numeric_limits<float>::max() },
    { "Subnormal", 1.0e-40f },
    { "MinusSubnormal", -std::numeric_limits<float>::denorm_min() },
};

// Parameter values a host may send besides 0..1.
inline const std::vector<float> badParameterValues {
    -1.0f, 2.0f, 1.0e30f, -1.0e30f,
    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(), 1.0e-40f,
};
} // namespace cases
