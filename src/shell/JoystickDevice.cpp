/*
 * Owns a joystick's file descriptor and remembers the latest value of each axis. poll() drains the
 * waiting kernel events into that memory without blocking and axis() answers from it, so values
 * are as fresh as the last poll().
 */
#include "shell/JoystickDevice.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#ifdef __linux__
#include <linux/joystick.h>
#endif

JoystickDevice::JoystickDevice(int fd) : fd_(fd)
{
    // poll() reads until nothing is left, which on a blocking descriptor would hang.
    if (fd_ >= 0)
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

JoystickDevice::~JoystickDevice()
{
    close();
}

// The source is left with -1, so its destructor closes nothing; a half-read event moves along and
// can be completed here.
JoystickDevice::JoystickDevice(JoystickDevice &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), axes_(std::move(other.axes_)), partial_(std::move(other.partial_))
{
}

JoystickDevice &JoystickDevice::operator=(JoystickDevice &&other) noexcept
{
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        axes_ = std::move(other.axes_);
        partial_ = std::move(other.partial_);
    }
    return *this;
}

const std::vector<std::string> &JoystickDevice::enginePlaces()
{
    static const std::vector<std::string> places = {"/dev/js%u", "/dev/input/js%u", "/dev/joy%u"};
    return places;
}

JoystickDevice JoystickDevice::open(unsigned number, const std::vector<std::string> &places)
{
    // The first place that opens wins: number 0 tries /dev/js0, then /dev/input/js0, then
    // /dev/joy0.
    for (const std::string &place : places) {
        char path[4096];
        std::snprintf(path, sizeof path, place.c_str(), number);
        const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            return JoystickDevice(fd);
    }
    return JoystickDevice();
}

void JoystickDevice::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

#ifdef __linux__

void JoystickDevice::poll()
{
    while (fd_ >= 0) {
        char bytes[64 * sizeof(js_event)];
        const ssize_t got = ::read(fd_, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got < 0) {
            // Unplugged: nothing holds a direction any more.
            close();
            axes_.clear();
            return;
        }
        if (got == 0) // a file or pipe of recorded events, read to its end for now
            return;
        // A read may end inside an event. With events of 8 bytes, 20 bytes give two events and the
        // last 4 wait for the next read.
        partial_.append(bytes, static_cast<std::size_t>(got));
        std::size_t at = 0;
        for (; partial_.size() - at >= sizeof(js_event); at += sizeof(js_event)) {
            js_event event;
            // Copied out because the bytes need not be aligned for a js_event.
            std::memcpy(&event, partial_.data() + at, sizeof event);
            // The first reports (JS_EVENT_INIT) give the state at opening.
            if ((event.type & ~JS_EVENT_INIT) != JS_EVENT_AXIS)
                continue;
            // Grows to fit the axis: number 7 on an empty list makes eight entries, the unreported
            // ones at 0.
            if (axes_.size() <= event.number)
                axes_.resize(event.number + 1u, 0);
            axes_[event.number] = event.value;
        }
        partial_.erase(0, at);
    }
}

#else

void JoystickDevice::poll() {}

#endif

// An axis not reported yet, or a negative number, reads as centred.
irr::s16 JoystickDevice::axis(int number) const
{
    return number >= 0 && static_cast<std::size_t>(number) < axes_.size() ? axes_[number] : 0;
}
