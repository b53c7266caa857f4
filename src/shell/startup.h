#pragma once

#include "shell/MyEventReceiver.h"
#include "shell/Settings.h"

#include <irrlicht.h>

#include <string>

// Window size and mode from the command line: width height [w|f].
void applyCommandLine(Settings &settings, int argc, const char *const *argv);

// The largest window this machine can show: as wide and as tall as its
// largest video modes, or as its X screen where the engine cannot list them,
// or 16384 x 16384 where neither can be told (no display).
irr::core::dimension2d<irr::u32> largestWindowSize();

// Sizes below one pixel, or beyond what the machine can show, would leave a
// settings.xml that never starts again (or starts only to crash or take
// gigabytes): they give way to the default size, with one warning line.
void repairWindowSize(Settings &settings);

// After a start whose window could not open: the size and mode it asked for
// are not kept for the next start, which gets those stored before it.
void forgetFailedWindow(Settings &settings, const Settings &stored);

irr::video::E_DRIVER_TYPE driverTypeFor(const std::string &renderer);

// The device the settings ask for: renderer, size and mode, 32 bits, no
// stencil buffer, vsync on, errors logged, events to the receiver.
irr::SIrrlichtCreationParameters deviceParameters(const Settings &settings, irr::IEventReceiver *receiver);

// The device, with the X error handler in place while it is made and after;
// nullptr when it cannot be made.
irr::IrrlichtDevice *openDevice(const irr::SIrrlichtCreationParameters &params);

// Font, resizable window and ambient light, set before the controller exists.
void prepareEngine();

// Joysticks and gamepads report to the receiver from now on.
void activateGamepads(MyEventReceiver *receiver);

// The fixed camera and the shadow colour, set after the controller exists.
void placeCamera();

// Keeps the game alive through X protocol errors that some GL stacks raise.
void installXErrorHandler();
