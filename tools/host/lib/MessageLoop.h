#pragma once

#include <functional>

#include <juce_events/juce_events.h>

namespace zpedals::host
{
// Everything a hosted editor does (painting, its timers, the plug-in's own
// run-loop handlers, X events) happens only while this thread's message loop
// runs. Tests and tools drive it explicitly with these calls.

// Runs the message loop for the given time.
void pumpMessages (int milliseconds);

// Runs the message loop until condition() is true or the timeout passes;
// returns the last value of condition().
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds);

// Runs body inside a JUCE application: the message loop exists, JUCE's X
// error handlers are installed (JUCE does that only for a JUCEApplication,
// and without them a harmless X error kills the process while an editor is
// open), and body runs from the dispatch loop. Returns body's result as the
// process exit code. For test mains:
//     int main (int argc, char** argv) {
//         testing::InitGoogleTest (&argc, argv);
//         return zpedals::host::runInsideJuceApplication (argc, argv, [] { return RUN_ALL_TESTS(); });
//     }
int runInsideJuceApplication (int argc, char** argv, std::function<int()> body);
} // namespace zpedals::host
