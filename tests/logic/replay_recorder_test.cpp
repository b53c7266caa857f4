// A game's record as the frame loop keeps it: the frames of a game begun in
// the loop, a checksum on the first frame of each new second, and the file
// made when it ends; nothing of a game begun outside the loop or stopped.
#include "harness.h"

#include "game/ReplayRecorder.h"

#include <vector>

namespace
{

replay::Header headerAt(std::uint32_t firstTime, std::uint32_t seed)
{
    replay::Header header;
    header.gameVersion = "1.0.0";
    header.mode = static_cast<std::uint8_t>(stormMode);
    header.seed = seed;
    header.firstTime = firstTime;
    return header;
}

// Frames of 16 and 17 ms from the game's first, as the loop hands them over,
// each with a checksum (its own time) where one is due. The frames' times.
std::vector<std::uint32_t> playFrames(ReplayRecorder &recorder, std::uint32_t firstTime, int frames)
{
    std::vector<std::uint32_t> times;
    std::uint32_t now = firstTime;
    for (int i = 0; i < frames; ++i) {
        recorder.frameStarts(i == 0 ? gamestate::menu : gamestate::playing);
        if (!recorder.takesFrame())
            break;
        replay::Frame frame;
        frame.now = now;
        frame.delta = 0.016f;
        frame.input.mouseX = i;
        if (recorder.checkDue(now)) {
            frame.checked = true;
            frame.check = now;
        }
        recorder.add(frame);
        times.push_back(now);
        now += i % 3 == 0 ? 17 : 16;
    }
    return times;
}

std::vector<replay::Frame> framesOf(const std::string &bytes, replay::Replay &played)
{
    std::string why;
    EXPECT_TRUE(replay::decode(bytes, played, why, gameModes.size())) << why;
    std::vector<replay::Frame> frames;
    replay::FrameReader reader(played);
    replay::Frame frame;
    while (reader.next(frame))
        frames.push_back(frame);
    return frames;
}

} // namespace

TEST(ReplayRecorder, KeepsAGamesFramesWithAChecksumOnTheFirstFrameOfEachSecond)
{
    ReplayRecorder recorder;
    recorder.begin(headerAt(5000, 77));
    const std::vector<std::uint32_t> times = playFrames(recorder, 5000, 200);
    ASSERT_EQ(times.size(), 200u);
    EXPECT_FALSE(recorder.takeEnded()) << "not before the game ends";
    recorder.end();
    EXPECT_TRUE(recorder.takeEnded());
    EXPECT_FALSE(recorder.recording());
    EXPECT_FALSE(recorder.takeEnded()) << "taken once";
    recorder.finish(420, 9);
    EXPECT_EQ(recorder.length(), times.back() - 5000);

    replay::Replay played;
    const std::vector<replay::Frame> frames = framesOf(recorder.finished(), played);
    EXPECT_EQ(played.header.seed, 77u);
    EXPECT_EQ(played.header.mode, stormMode);
    EXPECT_EQ(played.header.firstTime, 5000u);
    EXPECT_EQ(played.result.score, 420);
    EXPECT_EQ(played.result.rocks, 9);
    EXPECT_EQ(played.result.length, times.back() - 5000);
    ASSERT_EQ(frames.size(), times.size());
    std::vector<std::uint32_t> checkedAt;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].now, times[i]);
        EXPECT_EQ(frames[i].input.mouseX, static_cast<std::int32_t>(i));
        if (frames[i].checked) {
            EXPECT_EQ(frames[i].check, frames[i].now);
            checkedAt.push_back(frames[i].now);
        }
    }
    // The game's first frames past 1, 2 and 3 seconds, and no other.
    ASSERT_EQ(checkedAt.size(), 3u);
    for (std::size_t s = 0; s < checkedAt.size(); ++s) {
        const std::uint32_t second = 5000 + 1000 * static_cast<std::uint32_t>(s + 1);
        EXPECT_GE(checkedAt[s], second);
        EXPECT_LT(checkedAt[s], second + 17);
    }
}

TEST(ReplayRecorder, AGameBegunOutsideTheFrameLoopIsNotRecorded)
{
    ReplayRecorder recorder;
    recorder.begin(headerAt(1000, 1));
    // Its first frame found the game already playing.
    recorder.frameStarts(gamestate::playing);
    EXPECT_FALSE(recorder.takesFrame());
    EXPECT_FALSE(recorder.recording());
    recorder.end();
    EXPECT_FALSE(recorder.takeEnded());
    EXPECT_TRUE(recorder.finished().empty());
}

// A game played back is stopped, not finished: the last ended game's file
// stays for its entry, and the next game's record holds only its own frames.
TEST(ReplayRecorder, AStoppedGameKeepsNothingAndTheNextIsRecordedAlone)
{
    ReplayRecorder recorder;
    recorder.begin(headerAt(1000, 1));
    playFrames(recorder, 1000, 50);
    recorder.end();
    ASSERT_TRUE(recorder.takeEnded());
    recorder.finish(10, 1);
    const std::string first = recorder.finished();

    recorder.begin(headerAt(9000, 2));
    playFrames(recorder, 9000, 80);
    recorder.end();
    recorder.stop();
    EXPECT_FALSE(recorder.takeEnded());
    EXPECT_EQ(recorder.finished(), first);

    recorder.begin(headerAt(20000, 3));
    const std::vector<std::uint32_t> times = playFrames(recorder, 20000, 30);
    recorder.end();
    ASSERT_TRUE(recorder.takeEnded());
    recorder.finish(30, 3);
    replay::Replay played;
    const std::vector<replay::Frame> frames = framesOf(recorder.finished(), played);
    EXPECT_EQ(played.header.seed, 3u);
    ASSERT_EQ(frames.size(), times.size());
    EXPECT_EQ(frames.front().now, 20000u);
    EXPECT_EQ(played.result.length, times.back() - 20000);
}
