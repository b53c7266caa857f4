// Linked into the programs that allocate through mimalloc. valgrind (3.19,
// Debian 12's) takes mimalloc's malloc, realloc and free for its own when told
// to (--soname-synonyms=somalloc=libmimalloc.so*), but knows nothing of
// reallocarray: the C library's users of it (Xlib) would reach mimalloc's own
// and mix its blocks with valgrind's, and the game would crash under valgrind.
// This one goes through realloc, which both know.
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" void *reallocarray(void *block, std::size_t count, std::size_t size) noexcept
{
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return std::realloc(block, bytes);
}
