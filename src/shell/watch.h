#pragma once

#include "shell/replay_run.h"

#include <chrono>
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

    // The frames due by now; false once the watching is over (the menu back).
    bool step();

  private:
    using Clock = std::chrono::steady_clock;
    Overlord &game_;
    MyEventReceiver &live_;
    std::unique_ptr<ReplayRun> run_;
    Clock::time_point began_;
    Clock::time_point last_;
    Clock::time_point overSince_;
    double playedMs_ = 0.0;
    unsigned liveTime_ = 0;
    bool over_ = false;
};
