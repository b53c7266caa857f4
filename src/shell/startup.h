#pragma once

#include "shell/MyEventReceiver.h"
#include "shell/Settings.h"

#include <irrlicht.h>

#include <string>

// Window size and mode from the command line: width height [w|f].
void applyCommandLine(Settings &settings, int argc, const char *const *argv);

// Sizes below one pixel would leave a settings.xml that never starts again.
void repairWindowSize(Settings &settings);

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
