/*
 * Finds a window made by this process by asking the X server, through the XRes extension, for the
 * process id behind each window below a parent. The search tests a child before its descendants,
 * and 0 means none was found.
 */
#include "shell/own_window.h"

#include <X11/extensions/XRes.h>
#include <unistd.h>

#include <vector>

bool madeByThisProcess(Display *display, Window window)
{
    XResClientIdSpec asked{window, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue *ids = nullptr;
    // Success is 0 here, as in the protocol, not Xlib's usual true.
    if (XResQueryClientIds(display, 1, &asked, &count, &ids) != Success)
        return false;
    bool found = false;
    for (long i = 0; i < count; ++i)
        found = found || XResGetClientPid(&ids[i]) == getpid();
    XResClientIdsDestroy(count, ids);
    return found;
}

Window windowOfThisProcess(Display *display, Window parent, int depth)
{
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    // Copied so that Xlib's list can be freed before the recursion and the early returns below.
    const std::vector<Window> below(children, children + count);
    if (children)
        XFree(children);
    for (Window child : below) {
        if (madeByThisProcess(display, child))
            return child;
        // A depth of 1 tests only the direct children, 2 their children as well.
        if (depth > 1)
            if (Window found = windowOfThisProcess(display, child, depth - 1))
                return found;
    }
    return 0;
}
