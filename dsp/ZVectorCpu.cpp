#include "dsp/ZVectorKernels.h"
#include "dsp/ZVectorSimd.h"

namespace ZVector::kernels
{
namespace
{
Level detectLevel() noexcept
{
#if ZVECTOR_X86
    __builtin_cpu_init();
    // The CPU check also covers the operating system saving the wide registers.
    if (__builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma"))
        return Level::avx2;
    return Level::sse2;
#else
    return Level::portable;
#endif
}

// Set while the library is loaded, so the audio thread never pays for the
// first-use guard of a function-local static. Before that it reads as
// Level::portable, which every machine runs.
const Level detectedLevel = detectLevel();
} // namespace

Level machineLevel() noexcept
{
    return detectedLevel;
}

bool available (Level level) noexcept
{
    switch (level)
    {
        case Level::portable: return true;
        case Level::sse2: return ZVECTOR_X86 != 0;
        case Level::avx2: return ZVECTOR_X86 != 0 && detectedLevel == Level::avx2;
    }
    return false;
}
} // namespace ZVector::kernels
