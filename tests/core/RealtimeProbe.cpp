/*
 * Replaces the malloc family, every operator new/delete form and four pthread lock calls in the
 * test executable with forwarders. While the calling thread is armed, these count its allocations,
 * releases and locks, then pass each call to glibc's allocator or to the next lock definition
 * found by dlsym. arm() zeroes the thread's counts and starts counting; disarm() stops and returns
 * a copy. State is thread-local, so a thread's counts include only its own calls. C++ allocations
 * reach the counters once, at the malloc, aligned_alloc and free layer.
 */
#include "tests/core/RealtimeProbe.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// glibc's own entry points, which the forwarders below call.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void __libc_free (void*);
}

namespace
{
// Trivial thread-locals of the executable: no allocation on first use.
thread_local bool armed = false;
thread_local RealtimeProbe::Counts counts;

// Only the first recordedSizes (16) sizes are kept; a 17th allocation still raises the count but
// stores no size.
void countAllocation (std::size_t bytes) noexcept
{
    if (! armed)
        return;
    if (counts.allocations < RealtimeProbe::Counts::recordedSizes)
        counts.sizes[counts.allocations] = bytes;
    ++counts.allocations;
}
// free(nullptr) is not counted as a release.
void countRelease (void* p) noexcept { if (armed && p != nullptr) ++counts.releases; }
void countLock() noexcept { if (armed) ++counts.locks; }

// The lock functions have no linkable libc alias, so the real ones are
// looked up on first use. Should the lookup itself lock through these
// hooks, the nested call passes unlocked rather than recursing.
thread_local bool resolving = false;

template <typename Lock>
struct RealFunction
{
    // Null until the first call resolves it, then reused.
    int (*function) (Lock*) = nullptr;

    int operator() (const char* name, Lock* lock) noexcept
    {
        if (function == nullptr)
        {
            if (resolving)
                return 0;

            resolving = true;
            // RTLD_NEXT skips this executable's own definition and finds the next one, normally
            // the system library's.
            function = reinterpret_cast<int (*) (Lock*)> (dlsym (RTLD_NEXT, name));
            resolving = false;
        }

        return function (lock);
    }
};

// One cache per lock function, each resolved on its own first call.
RealFunction<pthread_mutex_t> realMutexLock, realMutexTrylock;
RealFunction<pthread_rwlock_t> realRdlock, realWrlock;
} // namespace

namespace RealtimeProbe
{
void arm() noexcept
{
    // Counts are cleared before arming, so nothing from an earlier probe run carries over.
    counts = {};
    armed = true;
}

Counts disarm() noexcept
{
    armed = false;
    return counts;
}
} // namespace RealtimeProbe

extern "C"
{
void* malloc (std::size_t size) noexcept
{
    countAllocation (size);
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    countAllocation (count * size);
    return __libc_calloc (count, size);
}

void* realloc (void* p, std::size_t size) noexcept
{
    // Every realloc counts as one allocation, whether it grows, shrinks or starts from null; no
    // release is counted for a moved block.
    countAllocation (size);
    return __libc_realloc (p, size);
}

void free (void* p) noexcept
{
    countRelease (p);
    __libc_free (p);
}

void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    countAllocation (size);
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    countAllocation (size);
    // Served by the same glibc memalign entry point as memalign.
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    // Accepts only powers of two that are multiples of the pointer size: with 8-byte pointers, 16
    // passes and 24 fails (24 & 23 = 16). A rejected call is not counted.
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    countAllocation (size);
    void* p = __libc_memalign (alignment, size);

    // On failure *result is left untouched.
    if (p == nullptr)
        return ENOMEM;

    *result = p;
    return 0;
}

int pthread_mutex_lock (pthread_mutex_t* m) noexcept
{
    // Counted before forwarding, so a trylock counts whether or not it succeeds.
    countLock();
    return realMutexLock ("pthread_mutex_lock", m);
}

int pthread_mutex_trylock (pthread_mutex_t* m) noexcept
{
    countLock();
    return realMutexTrylock ("pthread_mutex_trylock", m);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* l) noexcept
{
    countLock();
    return realRdlock ("pthread_rwlock_rdlock", l);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* l) noexcept
{
    countLock();
    return realWrlock ("pthread_rwlock_wrlock", l);
}
}

// operator new/delete go through the counted malloc and free above.
namespace
{
void* allocateOrThrow (std::size_t size)
{
    // A zero-byte request is raised to one byte, so only a null from malloc leads to bad_alloc.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    // Calls the counted aligned_alloc above, so aligned new is counted there once.
    if (void* p = aligned_alloc (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
// The nothrow forms return null on failure instead of throwing.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size == 0 ? 1 : size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }

// Every delete form, sized or aligned, ends in the counted free.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
