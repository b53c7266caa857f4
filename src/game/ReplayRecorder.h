#pragma once

#include "game/ReplayFile.h"
#include "game/game_state.h"

#include <irrlicht.h>

#include <cstdint>
#include <string>

// A game's record as it is played: each game is recorded from the frame it
// begins in to the one it ends in, paused frames none of it; then the whole
// file of the last game that ended is kept until its entry takes it.
class ReplayRecorder
{
  public:
    // A game begun in this frame: its frames follow.
    void begin(const replay::Header &header);
    bool recording() const { return recording_; }
    // The phase the frame loop found before a frame's updates: a game begun
    // outside the frame loop (as a test may begin one) has no first frame to
    // record, and so is not recorded at all.
    void frameStarts(irr::s32 state) { stateAtFrameStart_ = state; }
    // Whether the frame just updated goes into the record.
    bool takesFrame();
    // Whether the frame at now is the first of a second of game time not yet
    // checked: the state's checksum goes with it.
    bool checkDue(std::uint32_t now);
    void add(const replay::Frame &frame);
    // The game ended in this frame; its record closes after the frame's
    // pause update.
    void end() { ended_ = recording_; }
    // Whether the game recorded has ended; the recording stops then.
    bool takeEnded();
    // The ended game's file, its frames and its result.
    void finish(std::int32_t score, std::int32_t rocks);
    // Stops with nothing kept.
    void stop();

    // The game time recorded so far, from the first frame's.
    std::uint32_t length() const { return lastTime_ - header_.firstTime; }
    // The file of the last game that ended (empty once taken).
    const std::string &finished() const { return finished_; }
    void forgetFinished() { finished_.clear(); }

  private:
    irr::s32 stateAtFrameStart_ = gamestate::menu;
    bool recording_ = false;
    bool ended_ = false;
    replay::Header header_;
    replay::FrameWriter frames_;
    std::uint32_t lastTime_ = 0;
    std::uint32_t checkedSecond_ = 0;
    std::string finished_;
};
