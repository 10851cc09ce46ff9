#include <gtest/gtest.h>

#include "MessageLoop.h"

// The tests run inside a JUCE application: the editor tests need its message
// loop and the X error handlers JUCE installs only for an application.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    return zpedals::host::runInsideJuceApplication (argc, argv, [] { return RUN_ALL_TESTS(); });
}
