/*
 * Replaces the listed C library entry points with same-named C-linkage forwarders. Each forwarder
 * bumps a thread-local counter and then calls the library's own function, found through dlsym with
 * RTLD_NEXT and cached in one pointer per function. Counting happens only between arm() and
 * disarm() on the same thread, so other threads and unarmed stretches pass straight through.
 * resolve() fills every pointer up front, and after that the lookup inside a forwarder is just a
 * null check. The first counted name is kept until the next arm().
 */
#include "inprocess/realtime/BlockingCallProbe.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

namespace
{
// Per-thread state, so calls that other threads make while this thread is armed never reach its
// count.
thread_local bool armed = false;
thread_local long calls = 0;
thread_local const char* first = nullptr;

// Counts one call when armed. The post-increment means only the first call sees zero and records
// its name, and later calls leave first alone. With armed false nothing changes, not even first.
void count (const char* name) noexcept
{
    if (! armed)
        return;

    if (calls++ == 0)
        first = name;
}

// The C library's function behind each forwarder, looked up on first use.
template <typename Function>
Function real (Function& slot, const char* name) noexcept
{
    // The pointer is filled at most once. RTLD_NEXT skips this executable's own definitions, so
    // the name resolves to the next one in load order rather than to the forwarder itself. A null
    // result leaves the slot null, and the lookup is tried again on the next call.
    if (slot == nullptr)
        slot = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));

    return slot;
}

ssize_t (*realWrite) (int, const void*, size_t);
ssize_t (*realRead) (int, void*, size_t);
int (*realOpen) (const char*, int, ...);
int (*realOpen64) (const char*, int, ...);
int (*realOpenat) (int, const char*, int, ...);
int (*realClose) (int);
FILE* (*realFopen) (const char*, const char*);
size_t (*realFwrite) (const void*, size_t, size_t, FILE*);
int (*realFputs) (const char*, FILE*);
int (*realPuts) (const char*);
int (*realFflush) (FILE*);
int (*realVfprintf) (FILE*, const char*, va_list);
int (*realNanosleep) (const struct timespec*, struct timespec*);
int (*realClockNanosleep) (clockid_t, int, const struct timespec*, struct timespec*);
int (*realUsleep) (useconds_t);
unsigned (*realSleep) (unsigned);
int (*realSchedYield)();
int (*realSemWait) (sem_t*);
int (*realPoll) (struct pollfd*, nfds_t, int);
int (*realSelect) (int, fd_set*, fd_set*, fd_set*, struct timeval*);
int (*realPthreadJoin) (pthread_t, void**);

// open and openat pass a mode argument only when the flags create a file, so it is read from the
// variadic list just for O_CREAT or O_TMPFILE. It is read as an int because variadic arguments
// undergo promotion. Otherwise 0 is forwarded, which the library ignores without those flags.
mode_t modeFrom (int flags, va_list args) noexcept
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t) va_arg (args, int) : 0;
}
} // namespace

namespace BlockingCallProbe
{
void resolve() noexcept
{
    real (realWrite, "write");
    real (realRead, "read");
    real (realOpen, "open");
    real (realOpen64, "open64");
    real (realOpenat, "openat");
    real (realClose, "close");
    real (realFopen, "fopen");
    real (realFwrite, "fwrite");
    real (realFputs, "fputs");
    real (realPuts, "puts");
    real (realFflush, "fflush");
    real (realVfprintf, "vfprintf");
    real (realNanosleep, "nanosleep");
    real (realClockNanosleep, "clock_nanosleep");
    real (realUsleep, "usleep");
    real (realSleep, "sleep");
    real (realSchedYield, "sched_yield");
    real (realSemWait, "sem_wait");
    real (realPoll, "poll");
    real (realSelect, "select");
    real (realPthreadJoin, "pthread_join");
}

void arm() noexcept
{
    // Clears the previous stretch's count and first name, and counting starts with the next
    // intercepted call on this thread.
    calls = 0;
    first = nullptr;
    armed = true;
}

long disarm() noexcept
{
    // Stops counting but keeps first, so firstCall() still reports this stretch until the next
    // arm().
    armed = false;
    return calls;
}

const char* firstCall() noexcept
{
    return first;
}
} // namespace BlockingCallProbe

// Defining these C-linkage names in the test executable makes the dynamic linker bind the
// process's calls to them instead of to the library's.
extern "C"
{
ssize_t write (int fd, const void* data, size_t size)
{
    count ("write");
    return real (realWrite, "write") (fd, data, size);
}

ssize_t read (int fd, void* data, size_t size)
{
    count ("read");
    return real (realRead, "read") (fd, data, size);
}

int open (const char* path, int flags, ...)
{
    count ("open");
    va_list args;
    va_start (args, flags);
    const auto mode = modeFrom (flags, args);
    va_end (args);
    return real (realOpen, "open") (path, flags, mode);
}

int open64 (const char* path, int flags, ...)
{
    count ("open64");
    va_list args;
    va_start (args, flags);
    const auto mode = modeFrom (flags, args);
    va_end (args);
    return real (realOpen64, "open64") (path, flags, mode);
}

int openat (int dir, const char* path, int flags, ...)
{
    count ("openat");
    va_list args;
    va_start (args, flags);
    const auto mode = modeFrom (flags, args);
    va_end (args);
    return real (realOpenat, "openat") (dir, path, flags, mode);
}

int close (int fd)
{
    count ("close");
    return real (realClose, "close") (fd);
}

FILE* fopen (const char* path, const char* mode)
{
    count ("fopen");
    return real (realFopen, "fopen") (path, mode);
}

size_t fwrite (const void* data, size_t size, size_t n, FILE* file)
{
    count ("fwrite");
    return real (realFwrite, "fwrite") (data, size, n, file);
}

int fputs (const char* text, FILE* file)
{
    count ("fputs");
    return real (realFputs, "fputs") (text, file);
}

int puts (const char* text)
{
    count ("puts");
    return real (realPuts, "puts") (text);
}

int fflush (FILE* file)
{
    count ("fflush");
    return real (realFflush, "fflush") (file);
}

int vfprintf (FILE* file, const char* format, va_list args)
{
    count ("vfprintf");
    return real (realVfprintf, "vfprintf") (file, format, args);
}

// fprintf and printf call the real vfprintf pointer rather than the vfprintf forwarder above, so
// one printf counts once, under its own name, not twice.
int fprintf (FILE* file, const char* format, ...)
{
    count ("fprintf");
    va_list args;
    va_start (args, format);
    const int result = real (realVfprintf, "vfprintf") (file, format, args);
    va_end (args);
    return result;
}

int printf (const char* format, ...)
{
    count ("printf");
    va_list args;
    va_start (args, format);
    const int result = real (realVfprintf, "vfprintf") (stdout, format, args);
    va_end (args);
    return result;
}

int nanosleep (const struct timespec* duration, struct timespec* remaining)
{
    count ("nanosleep");
    return real (realNanosleep, "nanosleep") (duration, remaining);
}

int clock_nanosleep (clockid_t clock, int flags, const struct timespec* duration, struct timespec* remaining)
{
    count ("clock_nanosleep");
    return real (realClockNanosleep, "clock_nanosleep") (clock, flags, duration, remaining);
}

int usleep (useconds_t microseconds)
{
    count ("usleep");
    return real (realUsleep, "usleep") (microseconds);
}

unsigned sleep (unsigned seconds)
{
    count ("sleep");
    return real (realSleep, "sleep") (seconds);
}

int sched_yield() noexcept
{
    count ("sched_yield");
    return real (realSchedYield, "sched_yield")();
}

int sem_wait (sem_t* semaphore)
{
    count ("sem_wait");
    return real (realSemWait, "sem_wait") (semaphore);
}

int poll (struct pollfd* fds, nfds_t n, int timeout)
{
    count ("poll");
    return real (realPoll, "poll") (fds, n, timeout);
}

int select (int n, fd_set* readable, fd_set* writable, fd_set* failed, struct timeval* timeout)
{
    count ("select");
    return real (realSelect, "select") (n, readable, writable, failed, timeout);
}

int pthread_join (pthread_t thread, void** result)
{
    count ("pthread_join");
    return real (realPthreadJoin, "pthread_join") (thread, result);
}
}
