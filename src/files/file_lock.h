#pragma once

#include <string>

// An advisory lock (flock) on a small file of its own beside the data it
// guards, held from construction until destruction. Several programs that
// read, change and write the same file each take it for those steps only,
// so that none writes over what another has just written.
class FileLock
{
  public:
    // Waits up to waitMs for a holder to let go (0: tries once). The lock file is made when
    // missing and left in place: removing it would let a later locker lock
    // another file than one still waiting.
    FileLock(const std::string &lockPath, int waitMs);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool held() const { return held_; }
    // Not held because another program kept it all the time waited.
    bool busy() const { return busy_; }
    // Why the lock is not held (empty when it is).
    const std::string &why() const { return why_; }

  private:
    int fd_ = -1;
    bool held_ = false;
    bool busy_ = false;
    std::string why_;
};
