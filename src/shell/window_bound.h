#pragma once

// Whether this frame can be drawn at the window's size. A window made larger
// than the largest side (startup.h) by the player or a tool (xdotool
// windowsize) would crash the renderers: llvmpipe in its framebuffer, the
// software renderers in the X image the engine cannot allocate at that size.
// Such a window is asked back to the largest side, and its frames are not
// drawn until it is back.
bool windowDrawable();
