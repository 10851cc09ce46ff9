/*
 * Produces the block sizes for a render, either by cycling through a fixed list or by drawing
 * sizes at random from a seeded generator. parse turns text such as "512", "256,512" or "64-512"
 * into one of these and throws std::invalid_argument on anything else. next hands out sizes one at
 * a time, and restart rewinds so the same sequence repeats.
 */
#include "BlockSchedule.h"

#include <algorithm>
#include <stdexcept>

namespace zpedals::host
{
BlockSchedule BlockSchedule::fixed (int size)
{
    return cycle ({ size });
}

BlockSchedule BlockSchedule::cycle (std::vector<int> sizes)
{
    // Zero-sized blocks are allowed in a list, but at least one size must be positive, so "0,512"
    // passes and "0" throws.
    if (sizes.empty() || std::any_of (sizes.begin(), sizes.end(), [] (int s) { return s < 0; })
        || std::none_of (sizes.begin(), sizes.end(), [] (int s) { return s > 0; }))
        throw std::invalid_argument ("block sizes must be 0 or more, and one of them above 0");

    BlockSchedule schedule;
    schedule.sizes = std::move (sizes);
    return schedule;
}

BlockSchedule BlockSchedule::random (int minimum, int maximum, int seed)
{
    if (minimum < 0 || maximum < minimum || maximum < 1)
        throw std::invalid_argument ("a random block size range needs 0 <= minimum <= maximum, maximum >= 1");

    BlockSchedule schedule;
    schedule.isRandom = true;
    schedule.minimumSize = minimum;
    schedule.maximumSize = maximum;
    schedule.seed = seed;
    schedule.restart();
    return schedule;
}

BlockSchedule BlockSchedule::parse (const juce::String& text)
{
    const auto t = text.trim();

    // Only the ends are trimmed, so inner spaces make "256, 512" throw.
    if (t.isEmpty() || ! t.containsOnly ("0123456789,-"))
        throw std::invalid_argument (("cannot read block sizes: " + text).toStdString());

    // Any "-" means a range: the minimum comes before the first "-" and the maximum after it, with
    // random's default seed.
    if (t.contains ("-"))
        return random (t.upToFirstOccurrenceOf ("-", false, false).getIntValue(),
                       t.fromFirstOccurrenceOf ("-", false, false).getIntValue());

    std::vector<int> sizes;

    for (auto& s : juce::StringArray::fromTokens (t, ",", ""))
        sizes.push_back (s.getIntValue());

    return cycle (sizes);
}

int BlockSchedule::maximum() const
{
    // cycle never leaves the list empty, so max_element always finds an element.
    return isRandom ? maximumSize : *std::max_element (sizes.begin(), sizes.end());
}

int BlockSchedule::next()
{
    if (isRandom)
        return minimumSize + generator.nextInt (maximumSize - minimumSize + 1);

    const int size = sizes[position];
    // The position wraps to the first size, so "256,512" yields 256, 512, 256 and so on.
    position = (position + 1) % sizes.size();
    return size;
}

void BlockSchedule::restart()
{
    position = 0;
    // Reseeding makes a rerun draw exactly the same random sizes.
    generator.setSeed (seed);
}

juce::String BlockSchedule::describe() const
{
    if (isRandom)
        return "random " + juce::String (minimumSize) + ".." + juce::String (maximumSize);

    juce::StringArray parts;

    for (auto s : sizes)
        parts.add (juce::String (s));

    return parts.joinIntoString (",");
}
} // namespace zpedals::host
