/*
 * Follows the game's window over a second X connection, beside the engine's own. The constructor
 * finds the window, names it and selects its events; takeEvents then empties the queue into two
 * flags, which the public calls report. Without a connection the flags stay false and waiting
 * falls back to the sleep function.
 */
#include "shell/window_watch.h"

#include "shell/own_window.h"
#include "shell/window_identity.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>
#include <utility>

#include <poll.h>

namespace
{

// Button presses are left out because X gives them to one client per window: a second that asks
// gets BadAccess. StructureNotifyMask brings the DestroyNotify that takeEvents looks for.
constexpr long watchedEvents = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonReleaseMask |
                               PointerMotionMask | StructureNotifyMask | FocusChangeMask;

} // namespace

WindowWatch::WindowWatch(irr::video::IVideoDriver *drawing, Sleep sleep) : sleep_(std::move(sleep))
{
    if (drawing->getDriverType() == irr::video::EDT_NULL)
        return;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    Window window = 0;
    if (drawing->getDriverType() == irr::video::EDT_OPENGL)
        window = drawing->getExposedVideoData().OpenGLLinux.X11Window;
    if (!window)
        window = windowOfThisProcess(display, DefaultRootWindow(display), 3);
    // display_ is set only at the very end, so each early return leaves the object in its state of
    // not watching.
    if (!window) {
        XCloseDisplay(display);
        return;
    }
    nameWindow(display, window, drawing);
    XSelectInput(display, window, watchedEvents);
    XSync(display, False);
    display_ = display;
    window_ = window;
}

WindowWatch::~WindowWatch()
{
    if (display_)
        XCloseDisplay(static_cast<Display *>(display_));
}

void WindowWatch::takeEvents()
{
    auto *display = static_cast<Display *>(display_);
    if (!display)
        return;
    // XPending sends what is buffered and counts the events without blocking, so XNextEvent has
    // one to return each time. Events of other kinds are taken and discarded here.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // A window shown again after being unmapped comes with its exposure.
        if (event.type == Expose)
            exposed_ = true;
        if (event.type == DestroyNotify && event.xdestroywindow.window == window_)
            destroyed_ = true;
    }
}

bool WindowWatch::windowDestroyed()
{
    takeEvents();
    return destroyed_;
}

bool WindowWatch::takeExposed()
{
    takeEvents();
    // Cleared as it is read: several exposures between two calls are reported once. The destroyed
    // flag, in contrast, stays set.
    const bool exposed = exposed_;
    exposed_ = false;
    return exposed;
}

void WindowWatch::waitForEvent(int milliseconds)
{
    auto *display = static_cast<Display *>(display_);
    if (!display) {
        sleep_(milliseconds);
        return;
    }
    // Events Xlib has already read no longer make the socket readable, so poll would sleep through
    // them. They are left in the queue: waiting again before takeEvents has run returns at once.
    if (XPending(display) > 0)
        return;
    pollfd watched{ConnectionNumber(display), POLLIN, 0};
    poll(&watched, 1, milliseconds);
}

void WindowWatch::sleepFor(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
