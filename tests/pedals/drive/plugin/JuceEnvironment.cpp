// The message manager that the processor's parameter tree needs.
#include "tests/core/JuceEnvironment.cpp"
