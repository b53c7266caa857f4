#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>

// A recorded game in the file format of our own: what the game's updates
// read in each frame of one game, from the frame it began in to the frame it
// ended in, and what the game claimed at its end. Nothing here knows the
// engine: the controller fills the frames and plays them back.
//
// The file: "ORBR", the format's version (16 bits), the game's version
// (a length byte and its text), the mode, the seed, the first frame's time
// and what the game took over from before it began; the frames, each as its
// changes against the one before; the score, rocks and length claimed; and
// a CRC-32 of all of it. Numbers are little-endian, counts and steps LEB128.
namespace replay
{

inline constexpr std::uint16_t formatVersion = 1;
// The engine's key codes the receiver keeps, 0 to 254.
inline constexpr unsigned keyCount = 255;
// A game version's text is short ("1.0.0"); a longer one was not written by us.
inline constexpr std::size_t versionRoom = 32;
// The most a replay file is read: a five-minute game takes some tens of
// kilobytes; no game's record comes near.
inline constexpr std::size_t largestFile = std::size_t{64} * 1024 * 1024;

// The receiver as the updates read it at the start of a frame.
struct Input {
    std::bitset<keyCount> keysDown;
    // Pressed since the game last took the key (a tap shorter than a frame).
    std::bitset<keyCount> keysPressed;
    std::int32_t mouseX = 0, mouseY = 0;
    std::int32_t clickX = 0, clickY = 0;
    bool leftDown = false;
    bool leftClicked = false;
    // The gamepads together: up, down, left, right, fire, start, back (bit 0 up).
    std::uint8_t pad = 0;

    bool operator==(const Input &other) const;
    bool operator!=(const Input &other) const { return !(*this == other); }
};

struct Frame {
    std::uint32_t now = 0;
    // The update's delta in seconds, as the loop gave it.
    float delta = 0.0f;
    // The window's size as the frame found it.
    std::uint32_t width = 0, height = 0;
    // The scene was animated (drawn) between the last frame's updates and
    // this one's, as it is in every frame but those of a window too large to draw.
    bool animated = true;
    Input input;
    // Once a second of game time: a checksum of the game's state after the
    // frame's updates.
    bool checked = false;
    std::uint32_t check = 0;
};

// What a game takes over from the menu before it: it went on from there.
struct Start {
    std::uint32_t lastShotTime = 0, lastRockTime = 0, lastStarTime = 0, lastNebulaTime = 0;
    std::uint32_t nebulaInterval = 0;
    float lastMouseX = 0.0f, lastMouseY = 0.0f;
    bool quitKeysHeldOver = false;
};

struct Header {
    std::string gameVersion;
    std::uint8_t mode = 0; // its place in gameModes (game/modes.h)
    std::uint32_t seed = 0;
    std::uint32_t firstTime = 0;
    Start start;
};

// What the game showed as it ended.
struct Result {
    std::int32_t score = 0;
    std::int32_t rocks = 0;
    // From the first frame to the last, in milliseconds of game time.
    std::uint32_t length = 0;
};

// Frames appended one at a time as changes against the last one.
class FrameWriter
{
  public:
    void add(const Frame &frame);
    const std::string &bytes() const { return bytes_; }
    std::uint32_t count() const { return count_; }
    void start(std::uint32_t firstTime);

  private:
    std::string bytes_;
    std::uint32_t count_ = 0;
    Frame last_;
};

// The whole file, from a header, frames and a result.
std::string encode(const Header &header, const FrameWriter &frames, const Result &result);

// A file taken apart: header and result read, every frame checked once;
// the frames are read again, one at a time, by FrameReader.
struct Replay {
    Header header;
    Result result;
    std::uint32_t frameCount = 0;
    std::string frameBytes;
};

// False, with why set to one short phrase, for anything this format's
// writer would not have written: another magic or format version, a wrong
// checksum, a file cut short or run on, a frame out of bounds. Another game
// version reads (the caller refuses it: its game may differ). modes: how
// many ways to play the game has; a header naming none of them is refused.
bool decode(const std::string &bytes, Replay &replay, std::string &why, std::size_t modes);

class FrameReader
{
  public:
    explicit FrameReader(const Replay &replay);
    // The next frame; false at the end (or, in a file decode did not pass,
    // at the first fault).
    bool next(Frame &frame);
    std::uint32_t read() const { return read_; }

  private:
    const std::string &bytes_;
    std::size_t at_ = 0;
    std::uint32_t count_;
    std::uint32_t read_ = 0;
    Frame last_;
};

} // namespace replay
