/*
 * Keeps each parameter's breakpoints in a list sorted by time and turns them into values by
 * straight-line interpolation, which applyTo sends to a hosted plug-in. set replaces a lane, while
 * addPoint and ramp add to one, so the order of calls decides the result.
 */
#include "Automation.h"

#include <algorithm>

#include "HostedPlugin.h"

namespace zpedals::host
{
void Automation::set (const juce::String& parameterName, float value)
{
    // Any points the lane already had are discarded, including a ramp's.
    lanes[parameterName] = { { 0.0, value } };
}

void Automation::addPoint (const juce::String& parameterName, double seconds, float value)
{
    auto& lane = lanes[parameterName];
    // upper_bound places a new point after any points with the same time, so at a shared time the
    // earliest-added point comes first.
    const auto at = std::upper_bound (lane.begin(), lane.end(), seconds,
                                      [] (double t, const auto& point) { return t < point.first; });
    lane.insert (at, { seconds, value });
}

void Automation::ramp (const juce::String& parameterName, float from, float to, double startSeconds, double endSeconds)
{
    addPoint (parameterName, startSeconds, from);
    addPoint (parameterName, endSeconds, to);
}

juce::StringArray Automation::parameterNames() const
{
    juce::StringArray names;

    // Names come out in the map's sorted order, not in the order they were added.
    for (const auto& lane : lanes)
        names.add (lane.first);

    return names;
}

float Automation::valueAt (const juce::String& parameterName, double seconds) const
{
    const auto found = lanes.find (parameterName);

    // An unknown name yields 0.
    if (found == lanes.end() || found->second.empty())
        return 0.0f;

    const auto& lane = found->second;

    if (seconds <= lane.front().first)
        return lane.front().second;

    if (seconds >= lane.back().first)
        return lane.back().second;

    // after is the first point later than seconds, so before <= seconds < after. For example,
    // points (0, 0) and (2, 1) at 0.5 s give w = 0.25 and a value of 0.25.
    const auto after = std::upper_bound (lane.begin(), lane.end(), seconds,
                                         [] (double t, const auto& point) { return t < point.first; });
    const auto before = after - 1;
    const double span = after->first - before->first;
    const double w = span > 0.0 ? (seconds - before->first) / span : 1.0;
    return (float) (before->second + w * (after->second - before->second));
}

juce::StringArray Automation::applyTo (HostedPlugin& plugin, double seconds) const
{
    juce::StringArray unknown;

    for (const auto& lane : lanes)
    {
        auto* parameter = plugin.findParameter (lane.first);

        if (parameter == nullptr)
        {
            unknown.add (lane.first);
            continue;
        }

        // Only changes go out: a host sends nothing for a flat lane.
        const auto value = valueAt (lane.first, seconds);

        // The loop carries on past unknown names, so known parameters are still set.
        if (parameter->getValue() != value)
            parameter->setValue (value);
    }

    return unknown;
}
} // namespace zpedals::host
