#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64) || defined(__i386__) || defined(_M_IX86)
 #include <xmmintrin.h>
 #define ZPEDALS_FTZ_SSE 1
#elif defined(__aarch64__)
 #define ZPEDALS_FTZ_AARCH64 1
#endif

// Denormal samples inside recursive filters cost up to a hundred times a
// normal multiply. The guard switches the calling thread to flush-to-zero
// (and, on SSE, denormals-are-zero) for its scope and puts the previous
// mode back on every exit path, so the host's own settings survive the call.
class ScopedFlushToZero
{
public:
   #if ZPEDALS_FTZ_SSE
    using Mode = std::uint32_t;
    static constexpr Mode flushBits = 0x8000u | 0x0040u; // FTZ | DAZ

    ScopedFlushToZero() noexcept : saved (_mm_getcsr()) { _mm_setcsr (saved | flushBits); }
    ~ScopedFlushToZero() noexcept { _mm_setcsr (saved); }

    static Mode currentMode() noexcept { return _mm_getcsr(); }
    static void setMode (Mode mode) noexcept { _mm_setcsr (mode); }

private:
    Mode saved;
   #elif ZPEDALS_FTZ_AARCH64
    using Mode = std::uint64_t;
    static constexpr Mode flushBits = Mode (1) << 24; // FPCR.FZ

    ScopedFlushToZero() noexcept : saved (currentMode()) { setMode (saved | flushBits); }
    ~ScopedFlushToZero() noexcept { setMode (saved); }

    static Mode currentMode() noexcept
    {
        Mode v;
        asm volatile ("mrs %0, fpcr" : "=r"(v));
        return v;
    }
    static void setMode (Mode mode) noexcept { asm volatile ("msr fpcr, %0" : : "r"(mode)); }

private:
    Mode saved;
   #else
    using Mode = unsigned;
    static constexpr Mode flushBits = 0;

    ScopedFlushToZero() noexcept = default;
    static Mode currentMode() noexcept { return 0; }
    static void setMode (Mode) noexcept {}
   #endif

public:
    ScopedFlushToZero (const ScopedFlushToZero&) = delete;
    ScopedFlushToZero& operator= (const ScopedFlushToZero&) = delete;
};
