/*
 * Turns joystick events into the game's directions and buttons by way of a layout, which says
 * which axis and button numbers mean what. gamepadLayout makes the layout once a pad is known,
 * from defaults and, on Linux, from the kernel's maps; readGamepad then applies it to an event and
 * keeps nothing between calls. A direction counts as held if the stick, the hat axis, the d-pad
 * button or the POV hat says so, so a pad needs only one of them.
 */
#include "shell/Gamepad.h"

#include "shell/JoystickDevice.h"

#ifdef __linux__
#include <linux/input.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#endif

namespace
{

// A quarter of the way out: sticks at rest wander a little around the centre.
const irr::s32 deadZone = 8192;

struct Axes {
    const irr::SEvent::SJoystickEvent &event;
    const JoystickDevice *device;

    // The sign picks the direction: with -1, a value of -20000 becomes 20000, past the dead zone,
    // while +20000 becomes negative and fails. An axis of -1 is one the pad lacks and is never
    // beyond.
    bool beyond(int axis, int sign) const
    {
        if (axis < 0)
            return false;
        // The event carries only the engine's own axes; higher numbers are read from the device,
        // or rest at 0 without one.
        const irr::s32 value = axis < irr::SEvent::SJoystickEvent::NUMBER_OF_AXES ? event.Axis[axis]
                               : device                                           ? device->axis(axis)
                                                                                  : 0;
        return sign * value > deadZone;
    }
};

bool button(const irr::SEvent::SJoystickEvent &event, int index)
{
    return index >= 0 && event.IsButtonPressed(static_cast<irr::u32>(index));
}

// A pad whose maps cannot be read: the first two axes steer; with eight
// (X, Y, a trigger, the right stick, the other trigger, then the d-pad, as
// the common XInput-style and PlayStation pads have them) so do the last two.
GamepadLayout unmappedLayout(const irr::SJoystickInfo &info)
{
    GamepadLayout layout;
    if (info.Axes == 8) {
        layout.hatX = 6;
        layout.hatY = 7;
    }
    return layout;
}

} // namespace

GamepadInput readGamepad(const irr::SEvent::SJoystickEvent &event, const GamepadLayout &layout,
                         const JoystickDevice *device)
{
    GamepadInput in;
    const Axes axes{event, device};
    // Axes grow to the right and downwards.
    in.left = axes.beyond(layout.stickX, -1) || axes.beyond(layout.hatX, -1) ||
              button(event, layout.dpadButtons[2]);
    in.right =
        axes.beyond(layout.stickX, 1) || axes.beyond(layout.hatX, 1) || button(event, layout.dpadButtons[3]);
    in.up = axes.beyond(layout.stickY, -1) || axes.beyond(layout.hatY, -1) ||
            button(event, layout.dpadButtons[0]);
    in.down =
        axes.beyond(layout.stickY, 1) || axes.beyond(layout.hatY, 1) || button(event, layout.dpadButtons[1]);
    // The hat's angle in hundredths of a degree, clockwise from up; 65535 when centred.
    const irr::u32 pov = event.POV;
    // The ranges overlap so that diagonals set two directions: 4500 gives up and right, while 9000
    // gives right alone. The centred value fails this test and leaves the directions as the axes
    // and buttons set them.
    if (pov < 36000) {
        in.up = in.up || pov < 9000 || pov > 27000;
        in.right = in.right || (pov > 0 && pov < 18000);
        in.down = in.down || (pov > 9000 && pov < 27000);
        in.left = in.left || pov > 18000;
    }
    in.fire = button(event, layout.fireButton);
    in.start = button(event, layout.startButton);
    in.back = button(event, layout.backButton);
    return in;
}

#ifdef __linux__

GamepadLayout gamepadLayout(const irr::SJoystickInfo &info, int fd)
{
    // Each map that cannot be read leaves its part of these defaults standing.
    GamepadLayout layout = unmappedLayout(info);
    if (fd < 0)
        return layout;
    __u8 axes[ABS_CNT] = {};
    __u16 buttons[KEY_MAX - BTN_MISC + 1] = {};
    if (::ioctl(fd, JSIOCGAXMAP, axes) >= 0) {
        // A map that was read replaces the guess entirely: an axis it doesn't list stays -1 and
        // reads as centred, even on a pad of eight axes.
        layout.stickX = layout.stickY = layout.hatX = layout.hatY = -1;
        for (int i = 0; i < static_cast<int>(info.Axes) && i < ABS_CNT; ++i) {
            switch (axes[i]) {
            case ABS_X:
                layout.stickX = i;
                break;
            case ABS_Y:
                layout.stickY = i;
                break;
            case ABS_HAT0X:
                layout.hatX = i;
                break;
            case ABS_HAT0Y:
                layout.hatY = i;
                break;
            default:
                break;
            }
        }
    }
    if (::ioctl(fd, JSIOCGBTNMAP, buttons) >= 0) {
        // Only the start button is forgotten here, since number 7 may be another button on this
        // pad. Fire keeps its default, and back keeps its own unless BTN_EAST turns up.
        layout.startButton = -1;
        for (int i = 0; i < static_cast<int>(info.Buttons) && i < KEY_MAX - BTN_MISC + 1; ++i) {
            switch (buttons[i]) {
            case BTN_START:
                layout.startButton = i;
                break;
            case BTN_EAST:
                layout.backButton = i;
                break;
            case BTN_DPAD_UP:
                layout.dpadButtons[0] = i;
                break;
            case BTN_DPAD_DOWN:
                layout.dpadButtons[1] = i;
                break;
            case BTN_DPAD_LEFT:
                layout.dpadButtons[2] = i;
                break;
            case BTN_DPAD_RIGHT:
                layout.dpadButtons[3] = i;
                break;
            default:
                break;
            }
        }
    }
    return layout;
}

#else

GamepadLayout gamepadLayout(const irr::SJoystickInfo &info, int)
{
    return unmappedLayout(info);
}

#endif
