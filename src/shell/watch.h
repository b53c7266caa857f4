#pragma once

#include "shell/replay_run.h"

#include <cstdint>
#include <memory>

class Overlord;
class MyEventReceiver;

// A table's entry watched in the window: its recorded frames played at
// their own pace on the wall clock (four times as fast while F is held),
// the HUD and sounds as the game has them. Esc or a click ends it; at the
// game's end its last picture stands a moment, then the menu comes back.
// The engine's timer runs on the recorded game's times meanwhile and is
// given back its own, moved on by the time watched, at the end.
class ReplayWatch
{
  public:
    // How long the ended game's picture stands before the menu.
    static constexpr int endStandsMs = 3000;
    // A stalled frame catches up at most so many recorded frames at once.
    static constexpr int mostFramesAtOnce = 64;

    ReplayWatch(Overlord &game, MyEventReceiver &live);
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch &) = delete;
    ReplayWatch &operator=(const ReplayWatch &) = delete;

    // The frames due after realMs more milliseconds of the wall clock (the
    // loop measures them); false once the watching is over (the menu back).
    bool step(double realMs);
    // Whether the window may be drawn now: not where the recorded game's
    // window was not (one too large to draw), whose scene stood still.
    bool mayDraw() const { return over_ || run_->nextAnimated(); }
    // The recorded game's time played so far, from its first frame.
    double playedMs() const { return playedMs_; }
    std::uint32_t reachedMs() const { return run_->nextOffset(); }

  private:
    Overlord &game_;
    MyEventReceiver &live_;
    std::unique_ptr<ReplayRun> run_;
    double watchedMs_ = 0.0;
    double overSinceMs_ = 0.0;
    double playedMs_ = 0.0;
    unsigned liveTime_ = 0;
    bool over_ = false;
};
