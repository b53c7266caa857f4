#pragma once

#include <irrlicht.h>

#include <string>
#include <vector>

// A joystick device of the Linux joystick API (/dev/input/jsN), read for
// what the engine leaves out: it keeps only the first six axes
// (SJoystickEvent::NUMBER_OF_AXES), and common pads report their d-pad on
// axes 6 and 7. The engine reads the same device through a descriptor of
// its own; each one is handed every event.
class JoystickDevice
{
  public:
    JoystickDevice() = default;
    // Takes the descriptor over, made non-blocking: a device, or a pipe or
    // file of recorded events standing in for one.
    explicit JoystickDevice(int fd);
    ~JoystickDevice();
    JoystickDevice(JoystickDevice &&other) noexcept;
    JoystickDevice &operator=(JoystickDevice &&other) noexcept;
    JoystickDevice(const JoystickDevice &) = delete;
    JoystickDevice &operator=(const JoystickDevice &) = delete;

    // The device numbered `number` as the engine opens it: the first of the
    // places (printf patterns with one %u) that opens.
    static JoystickDevice open(unsigned number, const std::vector<std::string> &places);
    // Where the engine looks for joystick number N.
    static const std::vector<std::string> &enginePlaces();

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Reads every event waiting, never blocking; a device that has gone
    // (unplugged) is closed, and its axes read as centred from then on.
    void poll();
    // The axis's last reported value; 0 (centred) before any report.
    irr::s16 axis(int number) const;

  private:
    void close();
    int fd_ = -1;
    std::vector<irr::s16> axes_;
    // The start of an event whose rest has not come yet (a pipe may split one).
    std::string partial_;
};
