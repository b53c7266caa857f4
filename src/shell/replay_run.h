#pragma once

#include "game/ReplayFile.h"

#include <irrlicht.h>

#include <cstdint>

class Overlord;

// A decoded replay played through the controller, one recorded frame per
// step: the engine's timer set to the frame's time, the frame's input given
// to the controller's replay receiver, the frame's updates run, the scene
// animated where the recorded one was, and the state's checksum compared
// where the record holds one. The controller must stand in its menu at the
// start: the first frame chooses the recorded mode there, as the player did.
class ReplayRun
{
  public:
    ReplayRun(Overlord &game, const replay::Replay &played);
    ~ReplayRun();
    ReplayRun(const ReplayRun &) = delete;
    ReplayRun &operator=(const ReplayRun &) = delete;

    // Runs the next frame; false, doing nothing, once the game is over.
    bool step();
    bool over() const { return over_; }
    // The recorded scene was animated before the next frame: drawing now
    // (which animates it) keeps the game as it was.
    bool nextAnimated() const { return !havePending_ || pending_.animated; }
    // The game time of the next frame, from the first frame's.
    std::uint32_t nextOffset() const;

    // What the game played back came to, against what the file claims.
    struct Outcome {
        std::int32_t score = 0;
        std::int32_t rocks = 0;
        std::uint32_t length = 0;
        // The first second whose checksum differed, or -1.
        std::int64_t driftSecond = -1;
        // The game ended before its record did.
        bool framesLeft = false;
        bool matches(const replay::Result &claimed) const;
    };
    Outcome outcome() const;

  private:
    Overlord &game_;
    const replay::Replay &played_;
    replay::FrameReader reader_;
    replay::Frame pending_;
    bool havePending_ = false;
    bool first_ = true;
    bool over_ = false;
    std::uint32_t lastTime_ = 0;
    Outcome outcome_;
};
