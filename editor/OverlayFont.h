#pragma once

#include <juce_graphics/juce_graphics.h>

// The information overlay's font: Arial, bold, 14 px. Where Arial is not
// installed (most Linux systems) Liberation Sans stands in: it has Arial's
// metrics, so the texts wrap and line up the same. Asking JUCE for a missing
// "Arial" would silently give a regular-weight default face instead.
juce::Font makeOverlayFont();
