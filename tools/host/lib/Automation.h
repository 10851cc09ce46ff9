#pragma once

#include <map>
#include <vector>

#include <juce_core/juce_core.h>

namespace zpedals::host
{
class HostedPlugin;

// Parameter values over time, by parameter name. Each lane is a list of
// breakpoints (seconds, normalised value) joined by straight lines and held
// flat before the first and after the last. The renderer sends each lane's
// value to the plug-in before every block, at the block's start time, as a
// host's automation does.
class Automation
{
public:
    // A constant value from the start.
    void set (const juce::String& parameterName, float value);
    void addPoint (const juce::String& parameterName, double seconds, float value);
    // A straight line from `from` at startSeconds to `to` at endSeconds.
    void ramp (const juce::String& parameterName, float from, float to, double startSeconds, double endSeconds);

    bool isEmpty() const noexcept  { return lanes.empty(); }
    juce::StringArray parameterNames() const;
    float valueAt (const juce::String& parameterName, double seconds) const;

    // Sets every lane's value at the given time. Returns the names the
    // plug-in does not know (nothing is set for those).
    juce::StringArray applyTo (HostedPlugin& plugin, double seconds) const;

private:
    std::map<juce::String, std::vector<std::pair<double, float>>> lanes;
};
} // namespace zpedals::host
