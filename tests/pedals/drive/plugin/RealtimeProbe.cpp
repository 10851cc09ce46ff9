// The counting allocator and lock hooks of the core tests, for this executable.
#include "tests/core/RealtimeProbe.cpp"
