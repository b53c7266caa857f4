#include "shell/freed_memory.h"

#include <malloc.h>

// The game's programs are linked with mimalloc (CMakeLists.txt), the tests
// and sanitizer builds are not: its functions are looked for, not required.
#if __has_include(<mimalloc.h>)
#include <mimalloc.h>
#pragma weak mi_collect
#pragma weak mi_option_get
#pragma weak mi_option_set
#define ORBIVANE_MAYBE_MIMALLOC 1
#endif

void returnFreedMemoryAtOnce(bool atOnce)
{
#ifdef ORBIVANE_MAYBE_MIMALLOC
    if (mi_collect && mi_option_get && mi_option_set) {
        static long usualDelay = -1;
        if (atOnce) {
            if (usualDelay < 0)
                usualDelay = mi_option_get(mi_option_decommit_delay);
            mi_option_set(mi_option_decommit_delay, 0);
        } else if (usualDelay >= 0) {
            mi_collect(true);
            mi_option_set(mi_option_decommit_delay, usualDelay);
        }
        return;
    }
#endif
    // The C library's allocator returns freed memory when asked.
    if (!atOnce)
        malloc_trim(0);
}
