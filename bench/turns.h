#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

// Takes turns with another program, frame by frame, through the benchmark
// script: the game and the floor draw one frame each in alternation, so that
// both meet a busy shared machine, whose speed changes from one second to the
// next, at the same moments. `--turns R,W` names two inherited descriptors:
// before each drawn frame the program waits for a byte on R, after it it
// writes one on W. Without them each frame follows the last at once.
class Turns
{
  public:
    bool parse(const std::string &value)
    {
        std::signal(SIGPIPE, SIG_IGN);
        return std::sscanf(value.c_str(), "%d,%d", &in_, &out_) == 2 && in_ >= 0 && out_ >= 0;
    }
    void wait() const
    {
        // Waits by spinning: a core left idle between frames is, on a shared
        // virtual machine, given away, and getting it back cost each frame of
        // both programs milliseconds, which pressed their ratio toward one.
        // Only a frame's own time counts, so the spinning is not measured.
        // At the end of the script's pipe, or on an error, each frame follows
        // the last at once.
        char c;
        if (in_ < 0)
            return;
        if (!nonBlocking_) {
            ::fcntl(in_, F_SETFL, ::fcntl(in_, F_GETFL) | O_NONBLOCK);
            nonBlocking_ = true;
        }
        while (::read(in_, &c, 1) < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
        }
    }
    void done() const
    {
        if (out_ >= 0)
            (void)!::write(out_, "x", 1);
    }

  private:
    int in_ = -1;
    mutable bool nonBlocking_ = false;
    int out_ = -1;
};
