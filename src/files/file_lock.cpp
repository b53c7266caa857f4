#include "files/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

FileLock::FileLock(const std::string &lockPath, int waitMs)
{
    // Never through a link, never waiting on a FIFO someone put there.
    fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        why_ = std::string("cannot open ") + lockPath + ": " + std::strerror(errno);
        return;
    }
    struct stat info {
    };
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        why_ = lockPath + " is not a regular file";
        return;
    }
    // A holder keeps it for one read and write; one that keeps it far longer
    // must not stop the game for good.
    const timespec pause{0, 10 * 1000 * 1000};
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
