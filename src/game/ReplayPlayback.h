#pragma once

#include "game/ReplayFile.h"
#include "shell/MyEventReceiver.h"

// A replay played back: the updates read a receiver of its own, given each
// recorded frame's input in turn, while the live one is kept for the one
// who watches.
class ReplayPlayback
{
  public:
    // The receiver the updates read from now on; live: the one they read until now.
    MyEventReceiver *start(const replay::Replay *played, MyEventReceiver *live);
    // The live receiver again, or nullptr where none was kept.
    MyEventReceiver *stop();
    bool playing() const { return played_ != nullptr; }
    // Set exactly while playing.
    const replay::Replay *played() const { return played_; }
    // A recorded frame's input given to the updates' receiver; the first
    // frame's chooses the recorded mode in the menu, as the player did.
    void give(const replay::Frame &frame, bool first);

  private:
    const replay::Replay *played_ = nullptr;
    MyEventReceiver input_;
    MyEventReceiver *live_ = nullptr;
};
