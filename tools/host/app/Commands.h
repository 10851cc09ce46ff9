#pragma once

#include <juce_core/juce_core.h>

namespace zpedals::host::app
{
// Each takes the words after the command word and returns the exit code.
int runInfoCommand (const juce::StringArray& arguments);
int runRenderCommand (const juce::StringArray& arguments);
int runTimeCommand (const juce::StringArray& arguments);
int runStateCommand (const juce::StringArray& arguments);
int runEditorCommand (const juce::StringArray& arguments);

juce::String usageText();

// Dispatches on the first word.
int runCommandLine (const juce::StringArray& words);
} // namespace zpedals::host::app
