// The core tests' allocation and lock counter, for Orbelle's processor.
#include "tests/core/RealtimeProbe.cpp"
