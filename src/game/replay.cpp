#include "game/Overlord.h"

#include "game/game_random.h"
#include "shell/globals.h"

#include <zlib.h>

#include <cstring>

// A game's record and its playback. The game is deterministic: the same
// seed, frame times, window sizes and input give the same game, frame for
// frame; the record holds exactly those.

namespace
{

replay::Input inputOf(const MyEventReceiver &receiver)
{
    replay::Input input;
    for (unsigned k = 0; k < replay::keyCount; ++k) {
        input.keysDown[k] = receiver.keyDown[k];
        input.keysPressed[k] = receiver.pressNotTaken(k);
    }
    // The pause is none of the game: its keys and the pad's start button
    // are left out, and a game played back never pauses.
    for (const irr::EKEY_CODE pauseKey : {irr::KEY_KEY_P, irr::KEY_PAUSE}) {
        input.keysDown[pauseKey] = false;
        input.keysPressed[pauseKey] = false;
    }
    input.mouseX = receiver.mouseX;
    input.mouseY = receiver.mouseY;
    input.clickX = receiver.clickX;
    input.clickY = receiver.clickY;
    // A press spent on resuming a pause fires nothing: as the game saw it.
    input.leftDown = receiver.leftButtonDown && !receiver.leftButtonSpent;
    input.leftClicked = receiver.leftButtonClicked;
    const GamepadInput &pad = receiver.gamepad;
    const bool bits[] = {pad.up, pad.down, pad.left, pad.right, pad.fire, false, pad.back};
    for (unsigned i = 0; i < 7; ++i)
        if (bits[i])
            input.pad = static_cast<std::uint8_t>(input.pad | (1u << i));
    return input;
}

void giveInput(MyEventReceiver &receiver, const replay::Input &input)
{
    for (unsigned k = 0; k < replay::keyCount; ++k) {
        receiver.keyDown[k] = input.keysDown[k];
        receiver.setPressNotTaken(k, input.keysPressed[k]);
    }
    receiver.mouseX = input.mouseX;
    receiver.mouseY = input.mouseY;
    receiver.clickX = input.clickX;
    receiver.clickY = input.clickY;
    receiver.leftButtonDown = input.leftDown;
    receiver.leftButtonClicked = input.leftClicked;
    GamepadInput &pad = receiver.gamepad;
    bool *bits[] = {&pad.up, &pad.down, &pad.left, &pad.right, &pad.fire, &pad.start, &pad.back};
    for (unsigned i = 0; i < 7; ++i)
        *bits[i] = (input.pad >> i) & 1u;
    // Nothing types, clicks a button or pauses in a game played back.
    receiver.typedCount = 0;
    receiver.clickedCount = 0;
    receiver.pauseRequested = false;
    receiver.newGameRequested = false;
    receiver.controlsRequested = false;
}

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

// The state is checked once a second of game time, after the frame's updates.
std::uint32_t secondOf(const replay::Frame &frame, std::uint32_t firstTime)
{
    return (frame.now - firstTime) / 1000u;
}

} // namespace

replay::Frame Overlord::FrameInput(unsigned now, float delta)
{
    stateAtFrameStart = gameState;
    replay::Frame frame;
    frame.now = now;
    frame.delta = delta;
    frame.input = inputOf(*receiver);
    return frame;
}

std::uint32_t Overlord::StateCheck()
{
    Sum sum;
    sum.add(score);
    sum.add(rocksDestroyed);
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
    if (!recording || playback)
        return;
    if (recordFrames.count() == 0 && stateAtFrameStart == gamestate::playing) {
        recording = false;
        return;
    }
    replay::Frame frame = input;
    // As the frame's updates measured the pointer: the window as it found it.
    frame.width = static_cast<std::uint32_t>(pointerWidth);
    frame.height = static_cast<std::uint32_t>(pointerHeight);
    const std::uint32_t second = secondOf(frame, recordHeader.firstTime);
    if (second > checkedSecond) {
        checkedSecond = second;
        frame.checked = true;
        frame.check = StateCheck();
    }
    recordFrames.add(frame);
    recordLastTime = frame.now;
}

void Overlord::FinishRecording()
{
    if (!recording || !recordEnded)
        return;
    recording = false;
    recordEnded = false;
    if (playback)
        return;
    replay::Result result;
    result.score = finalScore;
    result.rocks = finalRocks;
    result.length = recordLastTime - recordHeader.firstTime;
    finishedReplay = replay::encode(recordHeader, recordFrames, result);
    recordFrames.start(0);
}

void Overlord::StartPlayback(const replay::Replay *played)
{
    liveReceiver = receiver;
    replayInput.releaseAll();
    receiver = &replayInput;
    playback = played;
    checkedSecond = 0;
}

void Overlord::PlayFrame(const replay::Frame &frame, bool first)
{
    giveInput(replayInput, frame.input);
    const auto width = static_cast<irr::s32>(frame.width);
    const auto height = static_cast<irr::s32>(frame.height);
    if (width != pointerWidth || height != pointerHeight) {
        pointerWidth = width;
        pointerHeight = height;
        lastMouseRel = PointerShare();
    }
    // The menu's choice of the recorded mode begins the game.
    if (first && playback->header.mode < gameModes.size())
        replayInput.requestButton(gameModes[playback->header.mode].buttonId);
}

bool Overlord::FrameMatches(const replay::Frame &frame)
{
    if (!frame.checked)
        return true;
    return StateCheck() == frame.check;
}

void Overlord::StopPlayback()
{
    if (liveReceiver)
        receiver = liveReceiver;
    liveReceiver = nullptr;
    playback = nullptr;
    recording = false;
    recordEnded = false;
    // The window's own size again, for the pointer.
    pointerWidth = screenWidth;
    pointerHeight = screenHeight;
}
