#pragma once

// Counts, per thread, calls into the C library that may block or reach the
// kernel: file and console output (the stdio functions and write), reads,
// opening and closing files, sleeping, yielding, waiting on semaphores,
// polling and joining threads. The test executable replaces those entry
// points with counting forwarders, as RealtimeProbe does for the heap and
// for locks. Lock calls are RealtimeProbe's, not counted here.
namespace BlockingCallProbe
{
// Looks up the C library's own functions; call once before arm() so that
// the lookup itself never happens inside an armed stretch.
void resolve() noexcept;
void arm() noexcept;
// The number of calls the calling thread made since arm().
long disarm() noexcept;
// The name of the first function counted since arm(), or null.
const char* firstCall() noexcept;
} // namespace BlockingCallProbe
