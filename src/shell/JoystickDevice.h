#pragma once

#include <irrlicht.h>

#include <string>
#include <vector>

// A joystick device of the Linux joystick API (/dev/input/jsN). The game
// reads its pads itself rather than through the engine, whose start-up opens
// each /dev/input/jsN blocking (a FIFO there with no writer hangs it) and
// whose frame reads a device until it is empty (one that never is, a link to
// /dev/zero, takes the frame and the signals with it). Read here, a device
// also gives the axes past the engine's six (common pads report their d-pad
// on axes 6 and 7).
struct FoundGamepad;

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

    // The pads at the places, numbers 0 to 31 as the engine looks for them:
    // character devices that open without blocking and answer as joysticks,
    // each described as the engine describes the ones it activates. Any
    // other file there is named in one line and left alone.
    static std::vector<FoundGamepad> find(const std::vector<std::string> &places);

    // What one poll reads at most: a device that never stops giving data
    // leaves the rest for the next frame.
    static constexpr std::size_t eventsPerPoll = 64;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Reads the events waiting, up to eventsPerPoll, never blocking; a
    // device that has gone (unplugged) is closed, and its axes read as
    // centred and its buttons as up from then on.
    void poll();
    // The axis's last reported value; 0 (centred) before any report.
    irr::s16 axis(int number) const;
    // The state read so far, as the engine reports a joystick's once a frame:
    // the first six axes, buttons 0 to 31, no hat.
    irr::SEvent event(irr::u8 index) const;

  private:
    void close();
    int fd_ = -1;
    std::vector<irr::s16> axes_;
    irr::u32 buttons_ = 0;
    // The start of an event whose rest has not come yet (a pipe may split one).
    std::string partial_;
};

struct FoundGamepad {
    irr::SJoystickInfo info;
    JoystickDevice device;
};
