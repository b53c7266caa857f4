#pragma once

#include <irrlicht.h>

class JoystickDevice;

// Which of a joystick's axes and buttons, as the engine numbers them, steer,
// fire and pause. The engine tells only how many there are; where the system
// can say what each one is (Linux's joystick maps), the layout follows it.
struct GamepadLayout {
    int stickX = irr::SEvent::SJoystickEvent::AXIS_X;
    int stickY = irr::SEvent::SJoystickEvent::AXIS_Y;
    // Linux hands the d-pad over as two axes; -1 where none is known.
    int hatX = -1;
    int hatY = -1;
    // Pads whose d-pad are four buttons: up, down, left, right; -1 for none.
    int dpadButtons[4] = {-1, -1, -1, -1};
    int fireButton = 0;
    // Goes back in the menus.
    int backButton = 1;
    // Where the system cannot tell, the start button of the common
    // (XInput-style) pads.
    int startButton = 7;
};

// What one joystick event means to the game.
struct GamepadInput {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool fire = false;
    bool start = false;
    bool back = false;
};

// The axes past the engine's six come from the pad's own device, where there is one.
GamepadInput readGamepad(const irr::SEvent::SJoystickEvent &event, const GamepadLayout &layout,
                         const JoystickDevice *device = nullptr);

// The layout of a joystick the engine has activated, from the maps of its
// device (fd, or -1 where it cannot be opened). Where they cannot be read,
// the first two axes steer and, on a pad of eight axes (the layout of the
// common XInput-style and PlayStation pads), the last two are the d-pad.
GamepadLayout gamepadLayout(const irr::SJoystickInfo &info, int fd);
