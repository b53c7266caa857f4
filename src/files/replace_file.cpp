#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{

bool fail(std::string &reason)
{
    reason = std::string("cannot write: ") + std::strerror(errno);
    return false;
}

mode_t modeFor(const std::string &path)
{
    struct stat old;
    if (lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string &bytes)
{
    const char *at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t done = write(fd, at, left);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += done;
        left -= static_cast<std::size_t>(done);
    }
    return true;
}

} // namespace

bool replace_file(const std::string &path, const std::string &bytes, std::string &reason)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Hidden, and unique: a name that exists already is never opened.
    std::string temporary = folder + "." + name + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(reason);

    // A full disk may only show at fsync or close, and the file must be whole
    // on disk before it takes the old one's place.
    const bool written = fchmod(fd, modeFor(path)) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
    const int writeError = errno;
    if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        if (!written)
            errno = writeError;
        const int error = errno;
        unlink(temporary.c_str());
        errno = error;
        return fail(reason);
    }
    return true;
}
