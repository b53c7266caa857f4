/*
 * Describes the game's window to the desktop through X properties: its class, the machine and
 * process it belongs to, and its icons packed into one array. The parts are independent, so one
 * that fails leaves the others in place, and the requests are sent together at the end.
 */
#include "shell/window_identity.h"

#include "assets/assets.h"
#include "assets/manifest.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace
{

// _NET_WM_ICON: for each picture its width, its height and then its pixels,
// ARGB, row by row, each in a CARDINAL (a long to Xlib, whatever its size).
void appendIcon(std::vector<long> &icon, irr::video::IVideoDriver *driver, const char *file)
{
    if (!assetUsable(file))
        return;
    irr::video::IImage *image = driver->createImageFromFile(assetPath(file).c_str());
    if (!image) {
        assetUnloadable(file);
        return;
    }
    const irr::core::dimension2d<irr::u32> size = image->getDimension();
    // The size comes from the picture itself, so the header agrees with the pixels that follow:
    // one of 48 x 48 adds 2 + 2304 = 2306 values.
    icon.push_back(static_cast<long>(size.Width));
    icon.push_back(static_cast<long>(size.Height));
    for (irr::u32 y = 0; y < size.Height; ++y)
        for (irr::u32 x = 0; x < size.Width; ++x)
            icon.push_back(static_cast<long>(image->getPixel(x, y).color));
    image->drop();
}

} // namespace

void nameWindow(Display *display, Window window, irr::video::IVideoDriver *driver)
{
    // Arrays, because XClassHint wants writable strings. Xlib copies them into the request, so
    // locals will do.
    char name[] = "orbivane", className[] = "Orbivane";
    XClassHint hint{name, className};
    XSetClassHint(display, window, &hint);

    // _NET_WM_PID names a process only together with the machine it runs on.
    char host[HOST_NAME_MAX + 1] = {};
    // The last byte is kept out of the call and stays zero, so that even a name cut short is
    // terminated. Without a host name the process id is not set either.
    if (gethostname(host, sizeof host - 1) == 0) {
        XTextProperty machine{reinterpret_cast<unsigned char *>(host), XA_STRING, 8,
                              static_cast<unsigned long>(std::char_traits<char>::length(host))};
        XSetWMClientMachine(display, window, &machine);
        // Xlib reads 32-bit property data as an array of long, so the id must be widened before
        // its address is passed.
        const long pid = getpid();
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(&pid), 1);
    }

    std::vector<long> icon;
    for (const char *file : {asset::icon48, asset::icon64, asset::icon128})
        appendIcon(icon, driver, file);
    // The count is in values, not bytes. With no icon loaded the property is left alone.
    if (!icon.empty())
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(icon.data()),
                        static_cast<int>(icon.size()));
    XFlush(display);
}
