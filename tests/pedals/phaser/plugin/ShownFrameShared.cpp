// The editor tests' frame finder, compiled here against Orbelle's pictures.
#include "tests/editor/ShownFrame.cpp"
