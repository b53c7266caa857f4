// Gamepads and joysticks: their events, as the engine polls them every frame,
// read through each pad's layout and fed into the real game.
#include "harness.h"

#include "shell/Gamepad.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <linux/joystick.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

using Joystick = irr::SEvent::SJoystickEvent;

// Spells what is held in the fixed order U, D, L, R, F, S, so each combination has one spelling:
// down and left is "DL", and nothing held is an empty string.
std::string directions(const GamepadInput &in)
{
    std::string out;
    out += in.up ? "U" : "";
    out += in.down ? "D" : "";
    out += in.left ? "L" : "";
    out += in.right ? "R" : "";
    out += in.fire ? "F" : "";
    out += in.start ? "S" : "";
    return out;
}

// A pad whose d-pad comes as axes 2 and 3, with the start button at 9 and
// d-pad buttons besides, as Linux's maps may tell.
GamepadLayout mappedPad()
{
    GamepadLayout layout;
    layout.hatX = 2;
    layout.hatY = 3;
    layout.startButton = 9;
    // Index 0 is up and index 3 is right: the case below that presses buttons 11 and 14 expects
    // "UR".
    layout.dpadButtons[0] = 11;
    layout.dpadButtons[1] = 12;
    layout.dpadButtons[2] = 13;
    layout.dpadButtons[3] = 14;
    return layout;
}

} // namespace

TEST(Gamepad, EventsReadThroughTheLayout)
{
    struct Case {
        const char *what;
        irr::SEvent event;
        GamepadLayout layout;
        const char *expected;
    };
    // The default layout knows no hat axes, so axes 2 and 3 at full deflection read as nothing,
    // and it takes button 7 for start.
    const GamepadLayout plain;
    const GamepadLayout mapped = mappedPad();
    // The edge of the dead zone lies between 8000, which reads as rest, and 9000, which reads as
    // down; positive Y is down. POV angles are hundredths of a degree, clockwise from up, so 13500
    // is 135 degrees, down and right. The mask 0x7e sets buttons 1 to 6 and so leaves out fire at
    // 0 and start at 7.
    const Case cases[] = {
        {"at rest", joystickEvent({0, 0}), plain, ""},
        {"stick inside the dead zone", joystickEvent({8000, -8000}), plain, ""},
        {"stick left", joystickEvent({-20000, 0}), plain, "L"},
        {"stick right and up", joystickEvent({32767, -32768}), plain, "UR"},
        {"stick down", joystickEvent({0, 9000}), plain, "D"},
        {"other sticks and triggers", joystickEvent({0, 0, -32768, 32767, -32768, 32767}), plain, ""},
        {"hat axes left and down", joystickEvent({0, 0, -32767, 32767}), mapped, "DL"},
        {"hat axes unknown to the layout", joystickEvent({0, 0, -32767, 32767}), plain, ""},
        {"d-pad buttons up and right", joystickEvent({0, 0}, (1u << 11) | (1u << 14)), mapped, "UR"},
        {"first button", joystickEvent({0, 0}, 1u), plain, "F"},
        {"other buttons", joystickEvent({0, 0}, 0x7eu), plain, ""},
        {"start where nothing better is known", joystickEvent({0, 0}, 1u << 7), plain, "S"},
        {"start as the map tells", joystickEvent({0, 0}, 1u << 9), mapped, "S"},
        {"button 7 on a mapped pad", joystickEvent({0, 0}, 1u << 7), mapped, ""},
        {"POV centred", joystickEvent({0, 0}, 0, 65535), plain, ""},
        {"POV up", joystickEvent({0, 0}, 0, 0), plain, "U"},
        {"POV up right", joystickEvent({0, 0}, 0, 4500), plain, "UR"},
        {"POV right", joystickEvent({0, 0}, 0, 9000), plain, "R"},
        {"POV down right", joystickEvent({0, 0}, 0, 13500), plain, "DR"},
        {"POV down", joystickEvent({0, 0}, 0, 18000), plain, "D"},
        {"POV down left", joystickEvent({0, 0}, 0, 22500), plain, "DL"},
        {"POV left", joystickEvent({0, 0}, 0, 27000), plain, "L"},
        {"POV up left", joystickEvent({0, 0}, 0, 31500), plain, "UL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(directions(readGamepad(c.event.JoystickEvent, c.layout)), c.expected);
    }
}

TEST(Gamepad, ReceiverJoinsPadsAndTurnsFreshPressesIntoRequests)
{
    // An event replaces the state of its own pad only, and a press counts when a button goes from
    // released to held, so the order of the events below matters. No game frame runs here, so the
    // test clears typedCount and pauseRequested itself before it looks for the next request.
    MyEventReceiver receiver;
    receiver.OnEvent(joystickEvent({-32768, 0}, 0, 65535, 0));
    receiver.OnEvent(joystickEvent({0, 32767}, 0, 65535, 1));
    EXPECT_EQ(directions(receiver.gamepad), "DL") << "two pads steer together";
    receiver.OnEvent(joystickEvent({0, 0}, 0, 65535, 0));
    EXPECT_EQ(directions(receiver.gamepad), "D") << "the second pad still holds down";

    // The stick's moves so far were menu keys too: left, then down on the
    // second pad (the engine's codes: linux/input.h has names of its own).
    ASSERT_EQ(receiver.typedCount, 2u);
    EXPECT_EQ(receiver.typed[0].key, static_cast<irr::EKEY_CODE>(0x25));
    EXPECT_EQ(receiver.typed[1].key, static_cast<irr::EKEY_CODE>(0x28));
    receiver.typedCount = 0;

    // Buttons 0 and 7 go down in one event and each makes its own request: Return is typed and a
    // pause is asked for.
    receiver.OnEvent(joystickEvent({0, 0}, 1u | (1u << 7), 65535, 0));
    EXPECT_TRUE(receiver.pauseRequested);
    ASSERT_EQ(receiver.typedCount, 1u);
    EXPECT_EQ(receiver.typed[0].key, irr::KEY_RETURN) << "the first button chooses in a menu";
    receiver.pauseRequested = false;
    receiver.typedCount = 0;
    // The engine reports every pad every frame, held buttons too.
    for (int i = 0; i < 3; ++i)
        receiver.OnEvent(joystickEvent({0, 0}, 1u | (1u << 7), 65535, 0));
    EXPECT_FALSE(receiver.pauseRequested) << "a held start button is one press";
    EXPECT_EQ(receiver.typedCount, 0u) << "a held first button chooses once";
    EXPECT_TRUE(receiver.gamepad.fire);
    // Only button 1 is set now, so this event also releases buttons 0 and 7. That is what makes
    // the later press of button 7 a fresh one.
    receiver.OnEvent(joystickEvent({0, 0}, 1u << 1, 65535, 0));
    ASSERT_EQ(receiver.typedCount, 1u);
    EXPECT_EQ(receiver.typed[0].key, MyEventReceiver::padBackKey) << "the second button goes back";
    receiver.typedCount = 0;
    receiver.OnEvent(joystickEvent({0, 0}, 0, 65535, 0));
    receiver.OnEvent(joystickEvent({0, 0}, 1u << 7, 65535, 0));
    EXPECT_TRUE(receiver.pauseRequested) << "pressed again";
    EXPECT_FALSE(receiver.gamepad.fire);
}

class GamepadGame : public GameTest
{
  protected:
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame(now += 16);
    }
    irr::u32 now = 0;
};

TEST_F(GamepadGame, PlaysAGameFromTheMenuOn)
{
    startGame();
    frames(2);
    pad({0, 0}, 1u);
    frames(1);
    ASSERT_EQ(game->gameState, 1) << "the first button starts a game from the menu";
    pad({0, 0});
    frames(1);
    game->rocksOn = false;

    // The left stick steers as the arrow keys do, one step a frame.
    const irr::f32 step = 0.016f * game->shipSpeed;
    const irr::core::vector3df from = game->ship->getPosition();
    pad({32767, 0});
    frames(10);
    EXPECT_NEAR(game->ship->getPosition().X, from.X + 10 * step, 0.01f);
    pad({0, 0}, 0, 0); // the hat up
    frames(5);
    EXPECT_NEAR(game->ship->getPosition().Y, from.Y + 5 * step, 0.01f);
    EXPECT_NEAR(game->ship->getPosition().X, from.X + 10 * step, 0.01f);

    // The first button fires a pair, and again after 100 ms while held.
    const std::size_t shots = game->bullets.size();
    pad({0, 0}, 1u);
    frames(1);
    EXPECT_EQ(game->bullets.size(), shots + 2);
    frames(7);
    EXPECT_EQ(game->bullets.size(), shots + 4);
    EXPECT_EQ(game->gameState, 1) << "the fire button starts nothing in a game";

    // The start button pauses and resumes.
    pad({0, 0}, 1u << 7);
    frames(1);
    EXPECT_TRUE(game->Paused());
    pad({32767, 32767});
    frames(3);
    EXPECT_TRUE(game->Paused()) << "held, it pauses once";
    pad({0, 0}, 1u << 7);
    frames(1);
    EXPECT_FALSE(game->Paused());
}

namespace
{

// One event as the Linux joystick API hands it over (struct js_event).
std::string axisRecord(irr::u8 axis, irr::s16 value, bool initial = false)
{
    js_event event{};
    event.time = 1234;
    event.value = value;
    // The joystick API sets JS_EVENT_INIT on top of the event's type for the state it reports on
    // opening, so a reader has to mask that bit off to see that the record is an axis.
    event.type = JS_EVENT_AXIS | (initial ? JS_EVENT_INIT : 0);
    event.number = axis;
    // The raw bytes of the struct are the record, 8 in all: 4 for the time, 2 for the value and 1
    // each for the type and the number.
    return std::string(reinterpret_cast<const char *>(&event), sizeof event);
}

std::string buttonRecord(irr::u8 button, bool pressed)
{
    js_event event{};
    event.value = pressed ? 1 : 0;
    event.type = JS_EVENT_BUTTON;
    event.number = button;
    return std::string(reinterpret_cast<const char *>(&event), sizeof event);
}

// The number goes into the device path, so 2 leads to js2. The count of axes decides the layout: 8
// gives a d-pad on axes 6 and 7, 2 gives none.
irr::SJoystickInfo padInfo(irr::u8 number, irr::u32 axes)
{
    irr::SJoystickInfo info; // the engine's record sets no field itself
    info.Joystick = number;
    info.PovHat = irr::SJoystickInfo::POV_HAT_UNKNOWN;
    info.Axes = axes;
    info.Buttons = 11;
    info.Name = "pad";
    return info;
}

// Keeps the order given, which matters because a pad's place in the array is the index its events
// carry.
irr::core::array<irr::SJoystickInfo> pads(std::initializer_list<irr::SJoystickInfo> infos)
{
    irr::core::array<irr::SJoystickInfo> out;
    for (const irr::SJoystickInfo &info : infos)
        out.push_back(info);
    return out;
}

} // namespace

// A pad of the common kind, its d-pad on axes 6 and 7, which the engine's
// events leave out; its device stands in as a pipe fed with recorded events.
TEST(Gamepad, TheDpadPastTheSixthAxisComesFromTheDevice)
{
    WorkFolder dir;
    const std::string place = (dir.path() / "js%u").string();
    const std::string fifo = (dir.path() / "js0").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    MyEventReceiver receiver;
    receiver.setGamepads(pads({padInfo(0, 8)}), {place});
    ASSERT_EQ(receiver.gamepadDevices.size(), 1u);
    ASSERT_TRUE(receiver.gamepadDevices[0].isOpen());
    const int feed = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(feed, 0);
    auto send = [feed](const std::string &bytes) {
        ASSERT_EQ(::write(feed, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    };

    // As on opening: every axis centred.
    std::string opening;
    for (irr::u8 axis = 0; axis < 8; ++axis)
        opening += axisRecord(axis, 0, true);
    send(opening);
    receiver.OnEvent(joystickEvent({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(directions(receiver.gamepad), "");

    send(axisRecord(6, -32767) + buttonRecord(0, true) + axisRecord(7, 32767));
    receiver.OnEvent(joystickEvent({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(directions(receiver.gamepad), "DL") << "the d-pad left and down";

    // An event split across reads counts once it is whole.
    const std::string up = axisRecord(7, -32767);
    send(up.substr(0, 3));
    receiver.OnEvent(joystickEvent({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(directions(receiver.gamepad), "DL");
    send(up.substr(3) + axisRecord(6, 0));
    receiver.OnEvent(joystickEvent({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(directions(receiver.gamepad), "U");
    ::close(feed);
}

// Device numbers with a gap (js0 and js2, as when a pad was unplugged):
// the engine numbers its events 0 and 1.
TEST(Gamepad, LayoutsAndDevicesFollowTheEventsIndexNotTheDeviceNumber)
{
    WorkFolder dir;
    dir.write("js2", axisRecord(6, 0, true) + axisRecord(7, -32767, true));
    MyEventReceiver receiver;
    receiver.setGamepads(pads({padInfo(0, 2), padInfo(2, 8)}), {(dir.path() / "js%u").string()});
    ASSERT_EQ(receiver.gamepadLayouts.size(), 2u);
    EXPECT_EQ(receiver.gamepadLayouts[0].hatX, -1) << "a two-axis stick has no d-pad axes";
    EXPECT_EQ(receiver.gamepadLayouts[1].hatX, 6) << "the second pad's layout under its event index";
    EXPECT_EQ(receiver.gamepadLayouts[1].hatY, 7);
    EXPECT_FALSE(receiver.gamepadDevices[0].isOpen()) << "no js0 there";
    EXPECT_TRUE(receiver.gamepadDevices[1].isOpen());

    receiver.OnEvent(joystickEvent({0, 0}, 0, 65535, 0));
    EXPECT_EQ(directions(receiver.gamepad), "");
    receiver.OnEvent(joystickEvent({0, 0, 0, 0, 0, 0}, 0, 65535, 1));
    EXPECT_EQ(directions(receiver.gamepad), "U") << "the second pad's d-pad, read from js2";
}

TEST_F(GamepadGame, TheDpadOnAxesSixAndSevenSteersTheShip)
{
    const std::string fifo = (dir->path() / "js0").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    startGame();
    // The order is the same as above: make the pipe, let the receiver open it for reading, then
    // open the end that feeds it.
    receiver->setGamepads(pads({padInfo(0, 8)}), {(dir->path() / "js%u").string()});
    const int feed = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(feed, 0);
    frames(2);
    pad({0, 0}, 1u);
    frames(1);
    ASSERT_EQ(game->gameState, 1);
    pad({0, 0});
    frames(1);
    game->rocksOn = false;

    const irr::f32 step = 0.016f * game->shipSpeed;
    const irr::core::vector3df from = game->ship->getPosition();
    // One record is written for all ten frames. The receiver has to hold axis 6 at right until
    // another record changes it, since the events in the loop carry axes 0 to 5 at rest.
    const std::string right = axisRecord(6, 32767);
    ASSERT_EQ(::write(feed, right.data(), right.size()), static_cast<ssize_t>(right.size()));
    for (int i = 0; i < 10; ++i) {
        pad({0, 0, 0, 0, 0, 0});
        frames(1);
    }
    EXPECT_NEAR(game->ship->getPosition().X, from.X + 10 * step, 0.01f);
    EXPECT_NEAR(game->ship->getPosition().Y, from.Y, 0.01f);
    ::close(feed);
}

// A device that never stops giving data (a link to /dev/zero, a FIFO fed
// from /dev/urandom) must leave the frame, and the signals, their turn: one
// poll reads at most JoystickDevice::eventsPerPoll events, and the next goes
// on from there.
TEST(Gamepad, APollReadsABoundedNumberOfEvents)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string flood;
    for (int i = 0; i < 1000; ++i)
        flood += axisRecord(0, static_cast<irr::s16>(i));
    ASSERT_EQ(::write(ends[1], flood.data(), flood.size()), static_cast<ssize_t>(flood.size()));
    JoystickDevice pad(ends[0]);
    const auto bound = static_cast<irr::s16>(JoystickDevice::eventsPerPoll);
    pad.poll();
    EXPECT_EQ(pad.axis(0), bound - 1) << "one poll, the first events only";
    pad.poll();
    EXPECT_EQ(pad.axis(0), 2 * bound - 1) << "the next poll goes on from there";
    ::close(ends[1]);

    const int zero = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(zero, 0);
    JoystickDevice endless(zero);
    for (int frame = 0; frame < 3; ++frame)
        endless.poll(); // returns, frame after frame
    EXPECT_TRUE(endless.isOpen());
}

// The pads the game reads itself: their buttons and axes come in once a
// frame as the engine's events did.
TEST(Gamepad, PadsTheGameReadsItselfReportOnceAFrame)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::vector<FoundGamepad> found;
    found.push_back({padInfo(0, 8), JoystickDevice(ends[0])});
    MyEventReceiver receiver;
    receiver.readGamepads(std::move(found));
    receiver.pollGamepads();
    EXPECT_EQ(directions(receiver.gamepad), "");
    const std::string press = buttonRecord(0, true) + axisRecord(0, -32767) + axisRecord(7, 32767);
    ASSERT_EQ(::write(ends[1], press.data(), press.size()), static_cast<ssize_t>(press.size()));
    receiver.pollGamepads();
    EXPECT_EQ(directions(receiver.gamepad), "DLF") << "fire, the stick left, the d-pad down";
    const std::string release = buttonRecord(0, false) + axisRecord(0, 0) + axisRecord(7, 0);
    ASSERT_EQ(::write(ends[1], release.data(), release.size()), static_cast<ssize_t>(release.size()));
    receiver.pollGamepads();
    EXPECT_EQ(directions(receiver.gamepad), "");
    ::close(ends[1]);
}

// Before a pad is used, what stands at its place is looked at without
// waiting: a FIFO with no writer (which the engine's blocking open waited on
// for ever), a plain file and a device that is no joystick are each named in
// one line and left alone.
TEST(Gamepad, OnlyJoystickDevicesAreTakenAndNoneIsWaitedFor)
{
    WorkFolder dir;
    ASSERT_EQ(::mkfifo((dir.path() / "js0").c_str(), 0600), 0);
    dir.write("js1", axisRecord(0, 0, true));
    std::filesystem::create_symlink("/dev/zero", dir.path() / "js2");
    ::testing::internal::CaptureStderr();
    const std::vector<FoundGamepad> found = JoystickDevice::find({(dir.path() / "js%u").string()});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(found.empty());
    for (const char *line : {"js0 not used: not a character device", "js1 not used: not a character device",
                             "js2 not used: not a joystick device"}) {
        EXPECT_NE(err.find(line), std::string::npos) << err;
    }
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
}
