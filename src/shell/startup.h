#pragma once

#include "shell/MyEventReceiver.h"
#include "shell/Settings.h"

#include <irrlicht.h>

#include <functional>
#include <string>

// The largest side of a window the game draws in. Beyond it the renderers'
// buffers fail: llvmpipe's largest framebuffer is 16384 pixels a side, the
// software renderers' back buffers and X images reach gigabytes and their
// byte counts overflow, and X keeps positions in 16 bits (at most 32767).
constexpr irr::s32 largestWindowSide = 16384;

bool usableWindowSize(irr::s32 width, irr::s32 height);

// Window size and mode from the command line: width height [w|f], then the
// options --renderer NAME, --windowed and --fullscreen. A size that is not a
// plain number ("1e3", "800px") is refused like any unusable one: the default
// size, with the warning that names it as typed.
void applyCommandLine(Settings &settings, int argc, const char *const *argv);

// Sizes below one pixel or beyond the largest side would leave a
// settings.xml that never starts again (or starts only to crash or take
// gigabytes): they give way to the default size, with one warning line. A
// window larger than the screen is no fault: X allows it.
void repairWindowSize(Settings &settings);

// The size an unusable one gives way to: the default (the desktop's), or
// 800 x 600 where even that is unusable.
irr::core::dimension2d<irr::s32> usableDefaultSize(const Settings &defaults);

irr::video::E_DRIVER_TYPE driverTypeFor(const std::string &renderer);

// The device the settings ask for: renderer, size and mode, 32 bits, no
// stencil buffer, vsync on, errors logged, events to the receiver.
irr::SIrrlichtCreationParameters deviceParameters(const Settings &settings, irr::IEventReceiver *receiver);

// The device, with the X error handler in place while it is made and after;
// nullptr when it cannot be made.
irr::IrrlichtDevice *openDevice(const irr::SIrrlichtCreationParameters &params);

// The device the settings ask for. Where it cannot be made (a renderer the
// machine lacks, a mode the screen refuses), a window of 800 x 600 on the
// software renderer is tried once, so that no choice the player made can keep
// the game from starting; settings then holds what was opened, while
// settings.xml keeps what the player chose. One line on standard error tells
// of the fallback, or names what failed when nothing opens: then nullptr.
irr::IrrlichtDevice *openGameDevice(Settings &settings, irr::IEventReceiver *receiver);

// Font, resizable window and ambient light, set before the controller exists.
void prepareEngine();

// Joysticks and gamepads report to the receiver from now on, read by the
// game loop once a frame (MyEventReceiver::pollGamepads).
void activateGamepads(MyEventReceiver *receiver);

// The fixed camera, set after the controller exists.
void placeCamera();

// Keeps the game alive through X protocol errors that some GL stacks raise;
// a lost connection to the X server still ends the program, as Xlib must.
void installXErrorHandler();

// Run once, with one line on standard error, when the connection to the X
// server is lost (the game's client killed, the server gone at a logout),
// before the program ends with exit code 1: what must be kept of the game
// without the window. An empty function: nothing to run.
void whenXConnectionLost(std::function<void()> last);
