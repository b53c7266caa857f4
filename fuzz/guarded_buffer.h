// A buffer whose last byte is followed by an inaccessible page, so that any
// read past a text placed at its end faults at once, even in code that is
// not built with the sanitizers (such as the system's TinyXML).
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

class GuardedBuffer
{
  public:
    explicit GuardedBuffer(std::size_t pages)
    {
        page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        size = pages * page;
        void *mapping =
            mmap(nullptr, size + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED)
            throw std::runtime_error("cannot map a guarded buffer");
        start = static_cast<char *>(mapping);
        if (mprotect(start + size, page, PROT_NONE) != 0) {
            munmap(start, size + page);
            throw std::runtime_error("cannot protect the guard page");
        }
    }
    ~GuardedBuffer() { munmap(start, size + page); }
    GuardedBuffer(const GuardedBuffer &) = delete;
    GuardedBuffer &operator=(const GuardedBuffer &) = delete;

    std::size_t capacity() const { return size; }

    // Copies text so that its last byte is the last readable one.
    const char *place(const std::string &text) const
    {
        if (text.size() > size)
            throw std::length_error("text larger than the guarded buffer");
        char *at = start + size - text.size();
        std::copy(text.begin(), text.end(), at);
        return at;
    }

  private:
    char *start = nullptr;
    std::size_t size = 0;
    std::size_t page = 0;
};
