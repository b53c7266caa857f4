#include "shell/window_bound.h"

#include "shell/globals.h"
#include "shell/own_window.h"
#include "shell/startup.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace
{

irr::core::dimension2d<irr::u32> lastAsked(0, 0);

// This process's windows among the root's children and theirs (a window
// manager puts a frame of its own around each): the software renderers do not
// tell the engine's window, only its OpenGL driver does.
void resizeOurWindows(Display *display, Window parent, int depth, unsigned width, unsigned height)
{
    Window root = 0, up = 0;
    Window *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        if (madeByThisProcess(display, children[i]))
            XResizeWindow(display, children[i], width, height);
        else if (depth > 1)
            resizeOurWindows(display, children[i], depth - 1, width, height);
    }
    if (children)
        XFree(children);
}

void askWindowBack(unsigned width, unsigned height)
{
    const irr::video::SExposedVideoData &exposed = driver->getExposedVideoData();
    if (auto *display = static_cast<Display *>(exposed.OpenGLLinux.X11Display)) {
        XResizeWindow(display, static_cast<Window>(exposed.OpenGLLinux.X11Window), width, height);
        XFlush(display);
        return;
    }
    if (Display *display = XOpenDisplay(nullptr)) {
        resizeOurWindows(display, DefaultRootWindow(display), 2, width, height);
        XCloseDisplay(display);
    }
}

} // namespace

bool windowDrawable()
{
    const irr::core::dimension2d<irr::u32> size = driver->getScreenSize();
    const auto largest = static_cast<irr::u32>(largestWindowSide);
    if (size.Width <= largest && size.Height <= largest) {
        lastAsked.set(0, 0);
        return true;
    }
    // Once for each size: a window manager that refuses is not asked every frame.
    if (size != lastAsked) {
        lastAsked = size;
        askWindowBack(std::min(size.Width, largest), std::min(size.Height, largest));
    }
    // Not drawn, so without vsync's wait: a short one of its own.
    device->sleep(10);
    return false;
}
