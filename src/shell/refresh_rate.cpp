/*
 * Reads the current video mode from the X server over a connection opened just for the question,
 * and works out its rate. displayRefreshRate owns that connection, currentRate chooses the output,
 * outputRate finds its mode and modeRefreshRate does the arithmetic. A rate of 0 means unknown at
 * each inner step; displayRefreshRate alone turns it into the fallback.
 */
#include "shell/refresh_rate.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cmath>

namespace
{

// The rate of the crtc showing `output`, or 0 where it shows nothing.
double outputRate(Display *display, XRRScreenResources *resources, RROutput output)
{
    XRROutputInfo *info = XRRGetOutputInfo(display, resources, output);
    if (!info)
        return 0.0;
    double rate = 0.0;
    if (info->crtc != None) {
        if (XRRCrtcInfo *crtc = XRRGetCrtcInfo(display, resources, info->crtc)) {
            // The crtc gives its mode only as an id, and the timings stand in the list shared by
            // the whole screen. Without a match the rate stays 0.
            for (int i = 0; i < resources->nmode; ++i) {
                const XRRModeInfo &mode = resources->modes[i];
                if (mode.id == crtc->mode)
                    rate = modeRefreshRate(mode.dotClock, mode.hTotal, mode.vTotal, mode.modeFlags);
            }
            XRRFreeCrtcInfo(crtc);
        }
    }
    XRRFreeOutputInfo(info);
    return rate;
}

double currentRate(Display *display)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Outputs and crtcs came with RandR 1.2, which counts as 102 here.
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) ||
        major * 100 + minor < 102)
        return 0.0;
    const Window root = DefaultRootWindow(display);
    XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return 0.0;
    const RROutput primary = XRRGetOutputPrimary(display, root);
    double rate = primary != None ? outputRate(display, resources, primary) : 0.0;
    // A primary output that is dark gives 0 as well, so the search goes on past it.
    for (int i = 0; i < resources->noutput && rate <= 0.0; ++i)
        rate = outputRate(display, resources, resources->outputs[i]);
    XRRFreeScreenResources(resources);
    return rate;
}

} // namespace

double modeRefreshRate(unsigned long dotClock, unsigned hTotal, unsigned vTotal, unsigned long flags)
{
    // A double, since halving an odd total leaves half a line: 1125 interlaced lines become 562.5,
    // and 74250000 Hz over 2200 x 562.5 pixels is 60.
    double lines = static_cast<double>(vTotal);
    // A double-scanned mode draws each line twice; an interlaced one half the lines a field.
    if (flags & RR_DoubleScan)
        lines *= 2.0;
    if (flags & RR_Interlace)
        lines /= 2.0;
    const double pixels = static_cast<double>(hTotal) * lines;
    if (dotClock == 0 || pixels <= 0.0)
        return 0.0;
    return static_cast<double>(dotClock) / pixels;
}

double displayRefreshRate()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return fallbackRefreshRate;
    const double rate = currentRate(display);
    XCloseDisplay(display);
    // Below 20 Hz no screen shows motion; such a figure is a mode's bad timings.
    return std::isfinite(rate) && rate >= 20.0 ? rate : fallbackRefreshRate;
}
