#pragma once

// Compile-time switches shared by the vector layer's kernels: whether this
// build targets x86-64 (SSE2 baseline, AVX2 and FMA chosen at run time) and
// the attribute that lets one function use AVX2 and FMA in a baseline build.
// Defining ZVECTOR_PORTABLE_ONLY builds the plain C++ kernels alone, as on
// other processors.

#if (defined(__x86_64__) || defined(_M_X64)) && ! defined(ZVECTOR_PORTABLE_ONLY)
 #define ZVECTOR_X86 1
 #include <immintrin.h>
 #define ZVECTOR_AVX2 __attribute__ ((target ("avx2,fma")))
#else
 #define ZVECTOR_X86 0
#endif
