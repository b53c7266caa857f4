// A full disk, as far as this process can tell: while it lives, files may not
// grow past the given size, and a write beyond it fails (EFBIG) instead of
// raising SIGXFSZ. Works as root too, unlike a folder without permissions.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &previous) != 0)
            throw std::runtime_error("cannot read the file size limit");
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = previous;
        small.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            throw std::runtime_error("cannot set the file size limit");
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

  private:
    struct rlimit previous;
    void (*oldHandler)(int);
};
