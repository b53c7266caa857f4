#pragma once

#include <time.h>

// CPU seconds used by the whole process so far, all its threads (llvmpipe
// draws on many): unlike the wall clock, it does not count the time a busy
// shared machine gives to others.
inline double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
