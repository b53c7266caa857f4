/*
 * Reads a whole regular file of at most maxBytes into text. Type and size are checked on the open
 * descriptor, so they belong to the file being read even if the path is replaced meanwhile. Each
 * failure leaves text empty and sets reason; success leaves reason untouched.
 */
#include "files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{

// Must run straight after the failed call, before another call changes errno.
std::string cannotRead()
{
    return std::string("cannot read: ") + std::strerror(errno);
}

std::string tooLarge(std::size_t maxBytes)
{
    return "too large: more than " + std::to_string(maxBytes) + " bytes";
}

// Closes the file on every return; a copy would close the same descriptor twice.
class Descriptor
{
  public:
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd;
};

} // namespace

bool read_regular_file(const char *path, std::size_t maxBytes, std::string &text, std::string &reason)
{
    text.clear();
    if (path == nullptr) {
        reason = "no file name";
        return false;
    }
    // Opening a FIFO for reading waits for a writer unless it is non-blocking;
    // the type is only known once the file is open.
    const Descriptor file(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0) {
        reason = cannotRead();
        return false;
    }
    struct stat info;
    if (fstat(file.fd, &info) != 0) {
        reason = cannotRead();
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "cannot read: not a regular file";
        return false;
    }
    // Refuses a large file before reading any of it. The sign is tested first because the cast
    // would turn a negative size into a huge one.
    if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
        reason = tooLarge(maxBytes);
        return false;
    }

    // The size is only a hint: the file may grow while it is read.
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(file.fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = cannotRead();
            text.clear();
            return false;
        }
        if (got == 0)
            return true;
        // Tested before appending, so text never outgrows the limit: with maxBytes 10 and 8 held,
        // 2 more pass and 3 fail.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            reason = tooLarge(maxBytes);
            text.clear();
            return false;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
}
