#pragma once

#include <juce_core/juce_core.h>

// Composes each product's window as the editor shows it (background with
// every strip drawn unscaled at its place, in a few states) from the
// pictures in `resources`, and writes the results to `outDir` for viewing.
bool writePreviews (const juce::File& resources, const juce::File& outDir);
