#pragma once

#include "editor/LookAndFeelClasses.h"

#include <gtest/gtest.h>

// A tooltip that wraps must not leave one word alone on a line: it reads as
// a layout fault. Checks the text as the tooltip window lays it out.
inline void expectNoLoneWordLine (const juce::String& tip)
{
    const auto layout = LookandFeel_ToolTip::layoutText (tip, juce::Colours::black);
    ASSERT_GT (layout.getNumLines(), 0) << tip;

    if (layout.getNumLines() == 1)
        return;

    for (int i = 0; i < layout.getNumLines(); ++i)
    {
        const auto range = layout.getLine (i).stringRange;
        const auto words = juce::StringArray::fromTokens (tip.substring (range.getStart(), range.getEnd()), false);
        int wordCount = 0;

        for (const auto& w : words)
            if (w.trim().isNotEmpty())
                ++wordCount;

        EXPECT_GE (wordCount, 2) << "line " << i << " of \"" << tip << "\": \""
                                 << tip.substring (range.getStart(), range.getEnd()) << "\"";
    }
}
