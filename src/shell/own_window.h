#pragma once

#include <X11/Xlib.h>

// The engine's window, found on a connection of another's: its OpenGL driver
// names it, the software renderers do not. The X server tells which process
// made a window (the X Resource extension's client ids).

// The client that made `window` runs in this process.
bool madeByThisProcess(Display *display, Window window);

// The first window of this process among the children of `parent` and, down
// to `depth` levels, theirs (a window manager puts a frame of its own around
// each); 0 where there is none.
Window windowOfThisProcess(Display *display, Window parent, int depth);
