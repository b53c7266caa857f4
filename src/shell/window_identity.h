#pragma once

#include <X11/Xlib.h>
#include <irrlicht.h>

// What taskbars and docks go by, set on the game's window (the engine sets
// none of it): WM_CLASS "orbivane", "Orbivane" (the desktop entry's
// StartupWMClass), _NET_WM_PID with WM_CLIENT_MACHINE, and _NET_WM_ICON from
// the game's own icons, read through the driver's picture loaders. An icon
// file that is missing is left out; the rest is set all the same.
void nameWindow(Display *display, Window window, irr::video::IVideoDriver *driver);
