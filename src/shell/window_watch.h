#pragma once

#include <irrlicht.h>

#include <functional>

// The game's window watched on a connection of its own to the X server, for
// what the engine's event loop drops or cannot wait for: a part of the
// window exposed (uncovered, or shown again), which must be drawn anew, and
// the wait of a paused game for its next event, and the window destroyed by
// another program. Where there is no window to
// watch (the null device, no X server) the wait is a plain sleep.
class WindowWatch
{
  public:
    using Sleep = std::function<void(int milliseconds)>;

    // The window of the device the driver draws for.
    explicit WindowWatch(irr::video::IVideoDriver *drawing, Sleep sleep = sleepFor);
    ~WindowWatch();
    WindowWatch(const WindowWatch &) = delete;
    WindowWatch &operator=(const WindowWatch &) = delete;

    // Whether a part of the window was exposed since the last call.
    bool takeExposed();
    // Whether another program has destroyed the window: the engine would
    // go on drawing into nothing.
    bool windowDestroyed();
    // Returns when the window has an event (a key, the pointer, a button's
    // release, focus, size or exposure), or after `milliseconds`.
    void waitForEvent(int milliseconds);

    bool watching() const { return display_ != nullptr; }

    static void sleepFor(int milliseconds);

  private:
    void takeEvents();
    void *display_ = nullptr; // the Display of the connection
    unsigned long window_ = 0;
    bool exposed_ = false;
    bool destroyed_ = false;
    Sleep sleep_;
};
