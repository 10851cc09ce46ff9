#pragma once

// One row of the comparison: something that processes stereo blocks. The
// table gives each its time per stereo frame.

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>

namespace compare
{
enum class Kind
{
    phaser,
    drive,
    highGain
};

const char* kindName (Kind kind) noexcept;

enum class Role
{
    plugin,     // our plug-in, from this build
    bound,      // its recursion bound
    otherBuild, // another build of it (--vst3)
    peer        // a Debian LV2 pedal of the same kind
};

struct ContestantInfo
{
    Kind kind = Kind::drive;
    std::string name;   // "Skarnel", "gx_phaser"
    std::string source; // "VST3, this build", "LV2, swh-lv2"
    std::string pedal;  // our pedal it is measured against, for the ratio columns
    Role role = Role::peer;
};

class Contestant
{
public:
    virtual ~Contestant() = default;

    virtual const ContestantInfo& info() const noexcept = 0;
    // Processes one block of stereo in place: two channels of the same length.
    virtual void process (juce::AudioBuffer<float>& stereo) = 0;
};
} // namespace compare
