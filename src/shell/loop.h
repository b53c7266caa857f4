#pragma once

#include "shell/frame.h"
#include "shell/pacing.h"
#include "shell/window_watch.h"

#include <irrlicht.h>

#include <chrono>
#include <memory>

class Overlord;
class ReplayWatch;

// The game loop around the frame: each iteration takes the window's events
// and runs the frame's updates; then it draws the frame and sleeps until the
// next is due, or, in a pause whose picture stands as it was drawn, draws
// nothing and sleeps until an event comes (waking at least every
// `pauseWakeMs`, for the gamepads, read once a step). The paused
// picture is drawn again when the pause begins, the window was exposed or
// resized, the focus came back, or the controller asked for it
// (`PauseState::requestRedraw`, for whatever a pause shows that changed).
class GameLoop
{
  public:
    static constexpr int pauseWakeMs = 100;

    GameLoop(Overlord &game, FrameClock &clock, FramePacer &pacer, WindowWatch &watch);
    ~GameLoop();

    // One iteration; false, having done nothing, once the device stops
    // running; false, the device closed, once the window is destroyed.
    bool step();

    unsigned long framesDrawn() const { return framesDrawn_; }

  private:
    bool mustDraw(bool exposed, bool focused);
    // A table's entry watched instead of the frame's updates.
    bool stepWatching();
    // Freed memory goes back to the system at once while the window is four
    // times as large as it has been (or more), and until it has been a
    // quarter of its largest for some frames (freed_memory.h).
    void followWindowArea();

    Overlord &game_;
    FrameClock &clock_;
    FramePacer &pacer_;
    WindowWatch &watch_;
    unsigned long framesDrawn_ = 0;
    // What the last drawn frame showed.
    bool drewPause_ = false;
    irr::core::dimension2du drawnSize_;
    bool focused_ = true;
    std::unique_ptr<ReplayWatch> replayWatch_;
    std::chrono::steady_clock::time_point watchStepped_;
    bool hugeWindow_ = false;
    unsigned long long smallestArea_ = 0;
    unsigned long long largestArea_ = 0;
    static constexpr int framesToSettle = 30;
    int framesSmall_ = 0;
};
