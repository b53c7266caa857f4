/*
 * Turns the byte stream of a joystick device into a remembered state of axes and buttons. A
 * descriptor comes from open, which takes whatever opens, or from find, which first checks that it
 * is a joystick; the object owns it from then on and closes it once. poll must run for the state
 * to change: it reads what is waiting, joins split events through partial_ and updates axes_ and
 * buttons_. axis and event only report that state, so they can be called any number of times
 * between polls.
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
#include <sys/ioctl.h>
#include <sys/stat.h>
#endif

JoystickDevice::JoystickDevice(int fd) : fd_(fd)
{
    // poll reads until nothing is left and relies on this flag to be told so; without it the last
    // read would wait for the next event.
    if (fd_ >= 0)
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

JoystickDevice::~JoystickDevice()
{
    close();
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
JoystickDevice::JoystickDevice(JoystickDevice &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), axes_(std::move(other.axes_)), buttons_(other.buttons_),
      partial_(std::move(other.partial_))
{
}

JoystickDevice &JoystickDevice::operator=(JoystickDevice &&other) noexcept
{
    if (this != &other) {
        // The descriptor held so far is closed before it is overwritten, or it would leak. The
        // test for self-assignment keeps this from closing the one about to be kept.
        close();
        fd_ = std::exchange(other.fd_, -1);
        axes_ = std::move(other.axes_);
        buttons_ = other.buttons_;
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
    // Marks it closed, so that the destructor after a close in poll does not close a number the
    // system may have given out again.
    fd_ = -1;
}

#ifdef __linux__

void JoystickDevice::poll()
{
    // An event is 8 bytes, so one call takes at most 64 * 8 = 512 bytes, however many reads they
    // arrive in.
    std::size_t room = eventsPerPoll * sizeof(js_event);
    while (fd_ >= 0 && room > 0) {
        char bytes[eventsPerPoll * sizeof(js_event)];
        const ssize_t got = ::read(fd_, bytes, room);
        if (got < 0 && errno == EINTR)
            continue;
        // The queue is empty for now; the state stays as last reported.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got < 0) {
            // Unplugged: nothing holds a direction or a button any more.
            close();
            axes_.clear();
            buttons_ = 0;
            return;
        }
        if (got == 0) // a file or pipe of recorded events, read to its end for now
            return;
        room -= static_cast<std::size_t>(got);
        // Joined to what was left over before cutting events off: 20 bytes make two events and
        // leave 4, which the next read completes.
        partial_.append(bytes, static_cast<std::size_t>(got));
        std::size_t at = 0;
        for (; partial_.size() - at >= sizeof(js_event); at += sizeof(js_event)) {
            js_event event;
            // Copied out because the bytes in the string need not be aligned for a js_event.
            std::memcpy(&event, partial_.data() + at, sizeof event);
            // The first reports (JS_EVENT_INIT) give the state at opening.
            const unsigned type = event.type & ~JS_EVENT_INIT;
            // buttons_ has 32 bits; a higher button is ignored, as shifting by its number would be
            // undefined.
            if (type == JS_EVENT_BUTTON && event.number < 32) {
                const irr::u32 bit = irr::u32(1) << event.number;
                buttons_ = event.value ? buttons_ | bit : buttons_ & ~bit;
            }
            if (type != JS_EVENT_AXIS)
                continue;
            // Grows to the highest axis reported: axis 7 after six known ones makes eight entries,
            // axis 6 reading 0 until it reports. The number is one byte, so 256 entries are the
            // most.
            if (axes_.size() <= event.number)
                axes_.resize(event.number + 1u, 0);
            axes_[event.number] = event.value;
        }
        partial_.erase(0, at);
    }
}

namespace
{

// The first place of joystick `number` that holds a pad; -1 where none does.
int openPad(unsigned number, const std::vector<std::string> &places, std::string &name)
{
    for (const std::string &place : places) {
        char path[4096];
        std::snprintf(path, sizeof path, place.c_str(), number);
        // Never blocking: a FIFO opens at once, writer or not, and is then told by its type.
        const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            // A missing path is the normal case for most of the numbers tried and is passed over
            // silently; other errors, such as a refused permission, are told.
            if (errno != ENOENT && errno != ENOTDIR)
                std::fprintf(stderr, "orbivane: gamepad %s not used: %s\n", path, std::strerror(errno));
            continue;
        }
        struct stat status;
        const char *problem = nullptr;
        __u32 version = 0;
        // The file type is tested first, so that the joystick request goes to character devices
        // only.
        if (::fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode))
            problem = "not a character device";
        else if (::ioctl(fd, JSIOCGVERSION, &version) < 0)
            problem = "not a joystick device";
        if (problem) {
            std::fprintf(stderr, "orbivane: gamepad %s not used: %s\n", path, problem);
            ::close(fd);
            continue;
        }
        // The driver is told one byte less than the array has, so the last zero always ends the
        // name. If the request fails, the name stays empty.
        char text[128] = {};
        if (::ioctl(fd, JSIOCGNAME(sizeof text - 1), text) >= 0)
            name = text;
        return fd;
    }
    return -1;
}

} // namespace

std::vector<FoundGamepad> JoystickDevice::find(const std::vector<std::string> &places)
{
    std::vector<FoundGamepad> found;
    // Numbers may have gaps, as when js0 was unplugged and js1 remains, so a missing one does not
    // end the search.
    for (unsigned number = 0; number < 32; ++number) {
        std::string name;
        const int fd = openPad(number, places, name);
        if (fd < 0)
            continue;
        // Zero stands if a request fails, and the pad is then listed without axes or buttons.
        __u8 axes = 0, buttons = 0;
        ::ioctl(fd, JSIOCGAXES, &axes);
        ::ioctl(fd, JSIOCGBUTTONS, &buttons);
        // From here the pad owns fd and closes it when it goes.
        FoundGamepad pad{irr::SJoystickInfo(), JoystickDevice(fd)};
        // The device's number, which can differ from the pad's place in found: js2 alone is
        // found[0] with Joystick 2.
        pad.info.Joystick = static_cast<irr::u8>(number);
        pad.info.Axes = axes;
        pad.info.Buttons = buttons;
        pad.info.Name = name.c_str();
        pad.info.PovHat = irr::SJoystickInfo::POV_HAT_UNKNOWN;
        found.push_back(std::move(pad));
    }
    return found;
}

#else

// Without the Linux joystick API no state is ever read: axes stay centred and find gives no pads.
void JoystickDevice::poll() {}

std::vector<FoundGamepad> JoystickDevice::find(const std::vector<std::string> &)
{
    return {};
}

#endif

irr::SEvent JoystickDevice::event(irr::u8 index) const
{
    irr::SEvent event{};
    event.EventType = irr::EET_JOYSTICK_INPUT_EVENT;
    // The caller's index for the pad, not its device number, because receivers look pads up by it.
    event.JoystickEvent.Joystick = index;
    event.JoystickEvent.ButtonStates = buttons_;
    for (int a = 0; a < irr::SEvent::SJoystickEvent::NUMBER_OF_AXES; ++a)
        event.JoystickEvent.Axis[a] = axis(a);
    // Linux tells no hat apart from the axes.
    event.JoystickEvent.POV = 65535;
    return event;
}

irr::s16 JoystickDevice::axis(int number) const
{
    // Covers the -1 a layout uses for an axis it does not have, as well as axes that have not
    // reported.
    if (number < 0 || static_cast<std::size_t>(number) >= axes_.size())
        return 0;
    return axes_[static_cast<std::size_t>(number)];
}
