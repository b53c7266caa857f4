/*
 * Turns a recorded game into one string of bytes and back: a header, the frames, the result, and a
 * CRC-32 over everything before it. FrameWriter stores each frame as its differences from the one
 * before, so a frame can be read only after all those ahead of it. readFrame undoes what add
 * wrote, and the two must keep the same fields in the same order. decode checks the whole string,
 * running through the frames once, before it accepts a replay; FrameReader then goes through the
 * same bytes again, one frame a call. Writer and readers start from the same firstLast frame.
 */
#include "game/ReplayFile.h"

#include <zlib.h>

#include <cstring>

namespace replay
{

bool Input::operator==(const Input &other) const
{
    return keysDown == other.keysDown && keysPressed == other.keysPressed && mouseX == other.mouseX &&
           mouseY == other.mouseY && clickX == other.clickX && clickY == other.clickY &&
           leftDown == other.leftDown && leftClicked == other.leftClicked && pad == other.pad;
}

namespace
{

// Four bytes with no closing zero, so its sizeof is just what is written and compared.
const char magic[4] = {'O', 'R', 'B', 'R'};
// Past the game's largest window side by far: a size beyond is no window's.
const std::uint32_t largestSide = 1u << 20;

// What changed in a frame, in the order its fields follow the flags; the
// common ones first, so that most frames need one byte of flags.
enum : std::uint32_t {
    ownDelta = 1u << 0,
    mouseMoved = 1u << 1,
    buttonsChanged = 1u << 2,
    keysDownChanged = 1u << 3,
    keysPressedChanged = 1u << 4,
    checkFollows = 1u << 5,
    sizeChanged = 1u << 6,
    // From this bit on the flags no longer fit putVar's seven bits a byte: a frame with a moved
    // click takes two bytes of flags.
    clickMoved = 1u << 7,
    notAnimated = 1u << 8,
    // The mask of known bits, 0x1ff; readFrame refuses a frame with a bit outside it, so a new
    // flag must widen this too.
    allFlags = (1u << 9) - 1,
};

void putU8(std::string &out, std::uint8_t v)
{
    out.push_back(static_cast<char>(v));
}

void putU16(std::string &out, std::uint16_t v)
{
    putU8(out, static_cast<std::uint8_t>(v & 0xff));
    putU8(out, static_cast<std::uint8_t>(v >> 8));
}

// Low byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
void putU32(std::string &out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        putU8(out, static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

// The bits are copied, not converted, so that every value, -0 included, comes back exactly.
void putFloat(std::string &out, float v)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    putU32(out, bits);
}

// Seven bits a byte, the lowest first, with the top bit set on each byte but the last: 300 becomes
// AC 02, and anything below 128 takes a single byte.
void putVar(std::string &out, std::uint64_t v)
{
    while (v >= 0x80) {
        putU8(out, static_cast<std::uint8_t>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    putU8(out, static_cast<std::uint8_t>(v));
}

// Folds the sign into the lowest bit so that small moves stay short either way: 0, -1, 1, -2
// become 0, 1, 2, 3. Without it a move of -1 would take ten bytes.
void putSigned(std::string &out, std::int64_t v)
{
    putVar(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

// The delta a step of milliseconds stands for, 16 giving 0.016. Writer and reader must compute it
// alike: the writer leaves out a delta equal to it, and the reader puts this one in its place.
float defaultDelta(std::uint32_t step)
{
    return static_cast<float>(step) * 0.001f;
}

// Bit for bit, on purpose: a delta left out of the file is read back as the
// default, so it may be left out only where the two have the very same bits
// (-0 is not 0).
bool sameFloat(float a, float b)
{
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): a float's bits are what the file keeps
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The two mouse flags in bits 0 and 1, the pad above them: left held with a pad of 3 gives 1 + 12
// = 13.
std::uint32_t buttonBits(const Input &input)
{
    return (input.leftDown ? 1u : 0u) | (input.leftClicked ? 2u : 0u) |
           (static_cast<std::uint32_t>(input.pad) << 2);
}

// Writes how many keys changed, then the number of each in a byte. Callers come here only when the
// sets differ, so the count is at least one, and readToggles refuses a zero.
void putToggles(std::string &out, const std::bitset<keyCount> &was, const std::bitset<keyCount> &is)
{
    const std::bitset<keyCount> toggled = was ^ is;
    putVar(out, toggled.count());
    for (unsigned k = 0; k < keyCount; ++k)
        if (toggled[k])
            putU8(out, static_cast<std::uint8_t>(k));
}

// Reads from a byte string; every read fails, and stays failed, past its end.
class Cursor
{
  public:
    // Keeps a reference to the string, which must outlive the cursor, and trusts that end is not
    // past the string's size.
    Cursor(const std::string &bytes, std::size_t at, std::size_t end) : bytes_(bytes), at_(at), end_(end) {}

    bool u8(std::uint8_t &v)
    {
        if (at_ >= end_)
            return false;
        v = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool u16(std::uint16_t &v)
    {
        std::uint8_t a = 0, b = 0;
        if (!u8(a) || !u8(b))
            return false;
        v = static_cast<std::uint16_t>(a | (b << 8));
        return true;
    }
    bool u32(std::uint32_t &v)
    {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!u8(b))
                return false;
            v |= static_cast<std::uint32_t>(b) << (8 * i);
        }
        return true;
    }
    bool real(float &v)
    {
        std::uint32_t bits = 0;
        if (!u32(bits))
            return false;
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    // At most ten bytes, and none that would carry bits past 64.
    bool var(std::uint64_t &v)
    {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!u8(b))
                return false;
            // Nine bytes have filled 63 bits, so the tenth has room for its lowest bit alone.
            if (shift == 63 && (b & 0x7e))
                return false;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                return true;
        }
        // The tenth byte still announced another one.
        return false;
    }
    bool var32(std::uint32_t &v)
    {
        std::uint64_t wide = 0;
        if (!var(wide) || wide > 0xffffffffu)
            return false;
        v = static_cast<std::uint32_t>(wide);
        return true;
    }
    // Undoes putSigned: 3 gives 1 ^ -1 = -2. The value may be wider than 32 bits, so decode tests
    // the score and rocks with fitsInt32, and readMoved tests the place a move leads to.
    bool signed32(std::int64_t &v)
    {
        std::uint64_t z = 0;
        if (!var(z))
            return false;
        v = static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
        return true;
    }
    std::size_t at() const { return at_; }

  private:
    const std::string &bytes_;
    std::size_t at_;
    std::size_t end_;
};

bool fitsInt32(std::int64_t v)
{
    return v >= INT32_MIN && v <= INT32_MAX;
}

bool readToggles(Cursor &in, std::bitset<keyCount> &keys)
{
    std::uint64_t count = 0;
    if (!in.var(count) || count == 0 || count > keyCount)
        return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint8_t key = 0;
        if (!in.u8(key) || key >= keyCount)
            return false;
        // The bytes name changes, not states: a key listed here goes down if it was up, and up if
        // it was down.
        keys.flip(key);
    }
    return true;
}

bool readMoved(Cursor &in, std::int32_t &x, std::int32_t &y)
{
    std::int64_t dx = 0, dy = 0;
    if (!in.signed32(dx) || !in.signed32(dy))
        return false;
    const std::int64_t nx = static_cast<std::int64_t>(x) + dx;
    const std::int64_t ny = static_cast<std::int64_t>(y) + dy;
    // Both places are tested before either is stored, so a refused move leaves x and y as they
    // were.
    if (!fitsInt32(nx) || !fitsInt32(ny))
        return false;
    x = static_cast<std::int32_t>(nx);
    y = static_cast<std::int32_t>(ny);
    return true;
}

// One frame against the last; false at anything the writer would not write.
bool readFrame(Cursor &in, Frame &last)
{
    std::uint64_t flags = 0;
    std::uint32_t step = 0;
    if (!in.var(flags) || (flags & ~static_cast<std::uint64_t>(allFlags)) || !in.var32(step))
        return false;
    // Works on a copy, so that last is still the previous whole frame when a read fails partway.
    // Input and window size carry over from it unless a flag says otherwise.
    Frame frame = last;
    frame.now = last.now + step;
    frame.delta = defaultDelta(step);
    // These belong to one frame alone and are set afresh each time, never taken over from the
    // last.
    frame.checked = false;
    frame.check = 0;
    frame.animated = !(flags & notAnimated);
    if ((flags & ownDelta) && !in.real(frame.delta))
        return false;
    if ((flags & mouseMoved) && !readMoved(in, frame.input.mouseX, frame.input.mouseY))
        return false;
    if (flags & buttonsChanged) {
        std::uint64_t bits = 0;
        // Two mouse bits and seven of the pad are all that is accepted.
        if (!in.var(bits) || bits >= (1u << 9))
            return false;
        frame.input.leftDown = bits & 1u;
        frame.input.leftClicked = bits & 2u;
        frame.input.pad = static_cast<std::uint8_t>(bits >> 2);
    }
    if ((flags & keysDownChanged) && !readToggles(in, frame.input.keysDown))
        return false;
    if ((flags & keysPressedChanged) && !readToggles(in, frame.input.keysPressed))
        return false;
    if (flags & checkFollows) {
        frame.checked = true;
        if (!in.u32(frame.check))
            return false;
    }
    if (flags & sizeChanged) {
        if (!in.var32(frame.width) || !in.var32(frame.height) || frame.width > largestSide ||
            frame.height > largestSide)
            return false;
    }
    if ((flags & clickMoved) && !readMoved(in, frame.input.clickX, frame.input.clickY))
        return false;
    last = frame;
    return true;
}

// The imagined frame before the first. Whatever the first real frame has different from Frame's
// defaults is written as a change, so altering those defaults would alter how stored replays read.
Frame firstLast(std::uint32_t firstTime)
{
    Frame frame;
    frame.now = firstTime;
    return frame;
}

} // namespace

// firstTime must be the one that goes into the header, since the reader counts the first step from
// there.
void FrameWriter::start(std::uint32_t firstTime)
{
    bytes_.clear();
    count_ = 0;
    last_ = firstLast(firstTime);
}

void FrameWriter::add(const Frame &frame)
{
    // The first frame's step counts from firstTime. An unchanged, animated, unchecked frame 16 ms
    // after the last, with a delta of 0.016, ends up as two bytes: flags 0 and step 16.
    const std::uint32_t step = frame.now - last_.now;
    const Input &was = last_.input;
    const Input &is = frame.input;
    std::uint32_t flags = 0;
    if (!sameFloat(frame.delta, defaultDelta(step)))
        flags |= ownDelta;
    if (is.mouseX != was.mouseX || is.mouseY != was.mouseY)
        flags |= mouseMoved;
    if (buttonBits(is) != buttonBits(was))
        flags |= buttonsChanged;
    if (is.keysDown != was.keysDown)
        flags |= keysDownChanged;
    if (is.keysPressed != was.keysPressed)
        flags |= keysPressedChanged;
    if (frame.checked)
        flags |= checkFollows;
    if (frame.width != last_.width || frame.height != last_.height)
        flags |= sizeChanged;
    if (is.clickX != was.clickX || is.clickY != was.clickY)
        flags |= clickMoved;
    if (!frame.animated)
        flags |= notAnimated;

    // From here on the order must be readFrame's own, as nothing but the flags tells the reader
    // which field comes next.
    putVar(bytes_, flags);
    putVar(bytes_, step);
    if (flags & ownDelta)
        putFloat(bytes_, frame.delta);
    if (flags & mouseMoved) {
        putSigned(bytes_, static_cast<std::int64_t>(is.mouseX) - was.mouseX);
        putSigned(bytes_, static_cast<std::int64_t>(is.mouseY) - was.mouseY);
    }
    if (flags & buttonsChanged)
        putVar(bytes_, buttonBits(is));
    if (flags & keysDownChanged)
        putToggles(bytes_, was.keysDown, is.keysDown);
    if (flags & keysPressedChanged)
        putToggles(bytes_, was.keysPressed, is.keysPressed);
    if (flags & checkFollows)
        putU32(bytes_, frame.check);
    if (flags & sizeChanged) {
        putVar(bytes_, frame.width);
        putVar(bytes_, frame.height);
    }
    if (flags & clickMoved) {
        putSigned(bytes_, static_cast<std::int64_t>(is.clickX) - was.clickX);
        putSigned(bytes_, static_cast<std::int64_t>(is.clickY) - was.clickY);
    }
    last_ = frame;
    ++count_;
}

std::string encode(const Header &header, const FrameWriter &frames, const Result &result)
{
    std::string out(magic, sizeof magic);
    putU16(out, formatVersion);
    // Cut to the length decode accepts; decode also refuses any character outside printable ASCII.
    const std::string version = header.gameVersion.substr(0, versionRoom);
    putU8(out, static_cast<std::uint8_t>(version.size()));
    out += version;
    putU8(out, header.mode);
    putU32(out, header.seed);
    putU32(out, header.firstTime);
    const Start &s = header.start;
    for (std::uint32_t v :
         {s.lastShotTime, s.lastRockTime, s.lastStarTime, s.lastNebulaTime, s.nebulaInterval})
        putU32(out, v);
    putFloat(out, s.lastMouseX);
    putFloat(out, s.lastMouseY);
    putU8(out, s.quitKeysHeldOver ? 1 : 0);
    // The count and the byte length go ahead of the frames, so that decode can bound both before
    // it reads any frame.
    putVar(out, frames.count());
    putVar(out, frames.bytes().size());
    out += frames.bytes();
    putSigned(out, result.score);
    putSigned(out, result.rocks);
    putVar(out, result.length);
    // Covers all that was written so far, magic included; the sum itself goes last and is not part
    // of it.
    const uLong sum = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(out.data()),
                            static_cast<uInt>(out.size()));
    putU32(out, static_cast<std::uint32_t>(sum));
    return out;
}

// On failure, why says what was wrong and replay may be left partly filled. modes is the number of
// game modes; a mode at or past it is refused.
bool decode(const std::string &bytes, Replay &replay, std::string &why, std::size_t modes)
{
    replay = Replay();
    if (bytes.size() < sizeof magic + 2 || bytes.compare(0, sizeof magic, magic, sizeof magic) != 0) {
        why = "not a replay";
        return false;
    }
    Cursor header(bytes, sizeof magic, bytes.size());
    std::uint16_t format = 0;
    // Cannot fail, as the size was tested above. The format is looked at before the checksum, so
    // that a replay of another format is named as such and not called damaged.
    header.u16(format);
    if (format != formatVersion) {
        why = "replay format " + std::to_string(format) + ", this game reads format " +
              std::to_string(formatVersion);
        return false;
    }
    // Keeps the subtraction below from going under zero and the checksum from overlapping the
    // format.
    if (bytes.size() < sizeof magic + 2 + 4) {
        why = "cut short";
        return false;
    }
    const std::size_t sumAt = bytes.size() - 4;
    Cursor tail(bytes, sumAt, bytes.size());
    std::uint32_t stored = 0;
    tail.u32(stored);
    const uLong sum =
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.data()), static_cast<uInt>(sumAt));
    if (static_cast<std::uint32_t>(sum) != stored) {
        why = "checksum does not match (damaged or cut short)";
        return false;
    }

    // Ends at the checksum, so that its bytes can never be read as part of the replay.
    Cursor in(bytes, header.at(), sumAt);
    Header &h = replay.header;
    std::uint8_t length = 0;
    // Once fine is false, the && chains below skip every further read, and one message serves the
    // whole header.
    bool fine = in.u8(length) && length <= versionRoom;
    for (std::uint8_t i = 0; fine && i < length; ++i) {
        std::uint8_t c = 0;
        fine = in.u8(c) && c >= 32 && c < 127;
        h.gameVersion.push_back(static_cast<char>(c));
    }
    std::uint8_t heldOver = 0;
    fine = fine && in.u8(h.mode) && h.mode < modes && in.u32(h.seed) && in.u32(h.firstTime) &&
           in.u32(h.start.lastShotTime) && in.u32(h.start.lastRockTime) && in.u32(h.start.lastStarTime) &&
           in.u32(h.start.lastNebulaTime) && in.u32(h.start.nebulaInterval) && in.real(h.start.lastMouseX) &&
           in.real(h.start.lastMouseY) && in.u8(heldOver) && heldOver <= 1;
    h.start.quitKeysHeldOver = heldOver == 1;
    std::uint64_t frameBytes = 0;
    // The length must fit in what is left before the checksum, which also keeps the substr and the
    // result's start in range.
    fine = fine && in.var32(replay.frameCount) && in.var(frameBytes) && frameBytes <= sumAt - in.at();
    // Each frame takes two bytes at least.
    fine = fine && replay.frameCount >= 1 && replay.frameCount <= frameBytes / 2;
    if (!fine) {
        why = "header broken";
        return false;
    }
    const std::size_t framesAt = in.at();
    replay.frameBytes = bytes.substr(framesAt, static_cast<std::size_t>(frameBytes));
    Cursor frames(replay.frameBytes, 0, replay.frameBytes.size());
    Frame last = firstLast(h.firstTime);
    // The frames' values are dropped here; the pass only proves that each one can be read, and
    // FrameReader reads them again for use.
    for (std::uint32_t i = 0; i < replay.frameCount; ++i)
        if (!readFrame(frames, last)) {
            why = "frame " + std::to_string(i + 1) + " broken";
            return false;
        }
    if (frames.at() != replay.frameBytes.size()) {
        why = "bytes after the last frame";
        return false;
    }
    Cursor result(bytes, framesAt + static_cast<std::size_t>(frameBytes), sumAt);
    std::int64_t score = 0, rocks = 0;
    // The result must end exactly where the checksum begins, with no bytes left between.
    if (!result.signed32(score) || !result.signed32(rocks) || !fitsInt32(score) || !fitsInt32(rocks) ||
        !result.var32(replay.result.length) || result.at() != sumAt) {
        why = "result broken";
        return false;
    }
    replay.result.score = static_cast<std::int32_t>(score);
    replay.result.rocks = static_cast<std::int32_t>(rocks);
    return true;
}

FrameReader::FrameReader(const Replay &replay)
    : bytes_(replay.frameBytes), count_(replay.frameCount), last_(firstLast(replay.header.firstTime))
{
}

bool FrameReader::next(Frame &frame)
{
    if (read_ >= count_)
        return false;
    Cursor in(bytes_, at_, bytes_.size());
    if (!readFrame(in, last_)) {
        // Marks all frames as read, so every later call also returns false; the caller's frame is
        // left untouched.
        read_ = count_;
        return false;
    }
    at_ = in.at();
    ++read_;
    frame = last_;
    return true;
}

} // namespace replay
