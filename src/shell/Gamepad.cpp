#include "shell/Gamepad.h"

#ifdef __linux__
#include <fcntl.h>
#include <linux/input.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#endif

namespace
{

// A quarter of the way out: sticks at rest wander a little around the centre.
const irr::s32 deadZone = 8192;

bool axisBeyond(const irr::SEvent::SJoystickEvent &event, int axis, int sign)
{
    if (axis < 0 || axis >= irr::SEvent::SJoystickEvent::NUMBER_OF_AXES)
        return false;
    return sign * static_cast<irr::s32>(event.Axis[axis]) > deadZone;
}

bool button(const irr::SEvent::SJoystickEvent &event, int index)
{
    return index >= 0 && event.IsButtonPressed(static_cast<irr::u32>(index));
}

} // namespace

GamepadInput readGamepad(const irr::SEvent::SJoystickEvent &event, const GamepadLayout &layout)
{
    GamepadInput in;
    // Axes grow to the right and downwards.
    in.left = axisBeyond(event, layout.stickX, -1) || axisBeyond(event, layout.hatX, -1) ||
              button(event, layout.dpadButtons[2]);
    in.right = axisBeyond(event, layout.stickX, 1) || axisBeyond(event, layout.hatX, 1) ||
               button(event, layout.dpadButtons[3]);
    in.up = axisBeyond(event, layout.stickY, -1) || axisBeyond(event, layout.hatY, -1) ||
            button(event, layout.dpadButtons[0]);
    in.down = axisBeyond(event, layout.stickY, 1) || axisBeyond(event, layout.hatY, 1) ||
              button(event, layout.dpadButtons[1]);
    // The hat's angle in hundredths of a degree, clockwise from up; 65535 when centred.
    const irr::u32 pov = event.POV;
    if (pov < 36000) {
        in.up = in.up || pov < 9000 || pov > 27000;
        in.right = in.right || (pov > 0 && pov < 18000);
        in.down = in.down || (pov > 9000 && pov < 27000);
        in.left = in.left || pov > 18000;
    }
    in.fire = button(event, layout.fireButton);
    in.start = button(event, layout.startButton);
    return in;
}

#ifdef __linux__

namespace
{

// The joystick device the engine opened for info: the first of the usual
// places whose name and counts agree.
int openJoystickLike(const irr::SJoystickInfo &info)
{
    const char *const places[] = {"/dev/input/js%u", "/dev/js%u"};
    for (const char *place : places)
        for (unsigned n = 0; n < 32; ++n) {
            char path[32];
            std::snprintf(path, sizeof path, place, n);
            const int fd = ::open(path, O_RDONLY | O_NONBLOCK);
            if (fd < 0)
                continue;
            char name[128] = {};
            unsigned char axes = 0, buttons = 0;
            const bool read = ::ioctl(fd, JSIOCGNAME(sizeof name - 1), name) >= 0 &&
                              ::ioctl(fd, JSIOCGAXES, &axes) >= 0 &&
                              ::ioctl(fd, JSIOCGBUTTONS, &buttons) >= 0;
            if (read && info.Name == name && axes == info.Axes && buttons == info.Buttons)
                return fd;
            ::close(fd);
        }
    return -1;
}

} // namespace

GamepadLayout gamepadLayout(const irr::SJoystickInfo &info)
{
    GamepadLayout layout;
    const int fd = openJoystickLike(info);
    if (fd < 0)
        return layout;
    __u8 axes[ABS_CNT] = {};
    __u16 buttons[KEY_MAX - BTN_MISC + 1] = {};
    if (::ioctl(fd, JSIOCGAXMAP, axes) >= 0) {
        layout.stickX = layout.stickY = -1;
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
        layout.startButton = -1;
        for (int i = 0; i < static_cast<int>(info.Buttons) && i < KEY_MAX - BTN_MISC + 1; ++i) {
            switch (buttons[i]) {
            case BTN_START:
                layout.startButton = i;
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
    ::close(fd);
    return layout;
}

#else

GamepadLayout gamepadLayout(const irr::SJoystickInfo &)
{
    return GamepadLayout();
}

#endif
