#include "game/Overlord.h"

#include "game/game_random.h"
#include "game/replay_input.h"

#include <zlib.h>

#include <cstring>

// A game's record and its playback. The game is deterministic: the same
// seed, frame times, window sizes and input give the same game, frame for
// frame; the record holds exactly those.

namespace
{

class Sum
{
  public:
    template <typename T> void add(const T &value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        sum_ = crc32(sum_, bytes, sizeof(T));
    }
    void add(const irr::core::vector3df &v)
    {
        add(v.X);
        add(v.Y);
        add(v.Z);
    }
    std::uint32_t value() const { return static_cast<std::uint32_t>(sum_); }

  private:
    uLong sum_ = crc32(0L, Z_NULL, 0);
};

} // namespace

replay::Frame Overlord::FrameInput(unsigned now, float delta)
{
    recorder.frameStarts(gameState);
    replay::Frame frame;
    frame.now = now;
    frame.delta = delta;
    frame.input = replay::inputOf(*receiver);
    return frame;
}

std::uint32_t Overlord::StateCheck()
{
    Sum sum;
    sum.add(score);
    sum.add(gameResult.rocksDestroyed);
    if (ship) {
        sum.add(ship->getPosition());
        sum.add(ship->lives);
        sum.add(ship->alive);
        sum.add(ship->shieldUp);
    }
    for (Asteroid &rock : asteroids) {
        sum.add(rock.getPosition());
        sum.add(rock.health);
    }
    for (Bullet &shot : bullets) {
        sum.add(shot.getPosition());
        sum.add(shot.health);
    }
    sum.add(gameRandomState());
    return sum.value();
}

void Overlord::RecordFrame(const replay::Frame &input)
{
    if (playback.playing() || !recorder.takesFrame())
        return;
    replay::Frame frame = input;
    // As the frame's updates measured the pointer: the window as it found it.
    frame.width = static_cast<std::uint32_t>(windowFit.pointerWidth());
    frame.height = static_cast<std::uint32_t>(windowFit.pointerHeight());
    if (recorder.checkDue(frame.now)) {
        frame.checked = true;
        frame.check = StateCheck();
    }
    recorder.add(frame);
}

void Overlord::FinishRecording()
{
    // A game played back was recorded when it was played.
    if (recorder.takeEnded() && !playback.playing())
        recorder.finish(gameResult.finalScore, gameResult.finalRocks);
}

void Overlord::StartPlayback(const replay::Replay *played)
{
    receiver = playback.start(played, receiver);
}

void Overlord::PlayFrame(const replay::Frame &frame, bool first)
{
    playback.give(frame, first);
    const auto width = static_cast<irr::s32>(frame.width);
    const auto height = static_cast<irr::s32>(frame.height);
    if (windowFit.measurePointerIn(width, height))
        lastMouseRel = PointerShare();
}

bool Overlord::FrameMatches(const replay::Frame &frame)
{
    if (!frame.checked)
        return true;
    return StateCheck() == frame.check;
}

void Overlord::StopPlayback()
{
    if (MyEventReceiver *live = playback.stop())
        receiver = live;
    recorder.stop();
    // The window's own size again, for the pointer.
    windowFit.measurePointerIn(screenWidth, screenHeight);
}
