#include "files/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace
{

const char *kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

} // namespace

FileLock::FileLock(const std::string &lockPath, int waitMs)
{
    // Never through a link, never waiting on a FIFO someone put there.
    fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        const int error = errno;
        struct stat info {
        };
        const bool found = ::lstat(lockPath.c_str(), &info) == 0;
        why_ = found && (S_ISLNK(info.st_mode) || S_ISDIR(info.st_mode))
                   ? lockPath + " is " + kindOf(info.st_mode)
                   : std::string("cannot open ") + lockPath + ": " + std::strerror(error);
        return;
    }
    struct stat info {
    };
    if (::fstat(fd_, &info) != 0) {
        why_ = std::string("cannot look at ") + lockPath + ": " + std::strerror(errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        why_ = lockPath + " is " + kindOf(info.st_mode);
        return;
    }
    // A holder keeps it for one read and write; one that keeps it far longer
    // must not stop the game for good.
    const timespec pause{0, 10L * 1000 * 1000};
    for (int waited = 0;; waited += 10) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            why_ = std::string("cannot lock ") + lockPath + ": " + std::strerror(errno);
            return;
        }
        if (waited >= waitMs) {
            busy_ = true;
            why_ = lockPath + " stayed locked by another program";
            return;
        }
        ::nanosleep(&pause, nullptr);
    }
}

FileLock::~FileLock()
{
    // Closing the descriptor lets go of the lock.
    if (fd_ >= 0)
        ::close(fd_);
}
