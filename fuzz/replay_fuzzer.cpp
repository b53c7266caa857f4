// libFuzzer entry for the replay reader: whatever a replay file holds, the
// reader takes it apart without harm, and a file it accepts reads its frames
// to the last one and comes back the same when written again and read. Most
// inputs are also tried with their checksum made right, so that the frames'
// reader is reached past the whole file's CRC.
#include "game/ReplayFile.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Every mode byte a header can hold: the reader's checks of everything
// else, whichever mode the game knows.
const std::size_t modeRoom = 256;

[[noreturn]] void fault(const char *what)
{
    std::fprintf(stderr, "replay_fuzzer: %s\n", what);
    std::abort();
}

bool sameFrame(const replay::Frame &a, const replay::Frame &b)
{
    return a.now == b.now && std::memcmp(&a.delta, &b.delta, sizeof a.delta) == 0 && a.width == b.width &&
           a.height == b.height && a.animated == b.animated && a.input == b.input && a.checked == b.checked &&
           a.check == b.check;
}

std::vector<replay::Frame> framesOf(const replay::Replay &played)
{
    std::vector<replay::Frame> frames;
    replay::FrameReader reader(played);
    replay::Frame frame;
    while (reader.next(frame))
        frames.push_back(frame);
    if (frames.size() != played.frameCount)
        fault("an accepted file's frames do not read to the last one");
    return frames;
}

void check(const std::string &bytes)
{
    replay::Replay played;
    std::string why;
    if (!replay::decode(bytes, played, why, modeRoom)) {
        if (why.empty())
            fault("refused without a reason");
        return;
    }
    const std::vector<replay::Frame> frames = framesOf(played);
    replay::FrameWriter writer;
    writer.start(played.header.firstTime);
    for (const replay::Frame &frame : frames)
        writer.add(frame);
    replay::Replay again;
    if (!replay::decode(replay::encode(played.header, writer, played.result), again, why, modeRoom))
        fault("an accepted file, written again, is refused");
    const std::vector<replay::Frame> framesAgain = framesOf(again);
    if (again.header.gameVersion != played.header.gameVersion || again.header.seed != played.header.seed ||
        again.header.mode != played.header.mode || again.result.score != played.result.score ||
        again.result.rocks != played.result.rocks || again.result.length != played.result.length ||
        framesAgain.size() != frames.size())
        fault("an accepted file, written again, reads otherwise");
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (!sameFrame(frames[i], framesAgain[i]))
            fault("a frame, written again, reads otherwise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    check(bytes);
    if (size > 4) {
        std::string summed = bytes.substr(0, size - 4);
        const uLong sum = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(summed.data()),
                                static_cast<uInt>(summed.size()));
        for (int i = 0; i < 4; ++i)
            summed.push_back(static_cast<char>((sum >> (8 * i)) & 0xff));
        check(summed);
    }
    return 0;
}
