#include <gtest/gtest.h>

#include "MessageLoop.h"

// Inside a JUCE application: the editor cases need its message loop and the
// X error handlers JUCE installs only for an application, and a hosted
// plug-in's state calls take the message manager's lock.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    return zpedals::host::runInsideJuceApplication (argc, argv, [] { return RUN_ALL_TESTS(); });
}
