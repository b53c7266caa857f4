/*
 * Decides in each iteration whether to update and draw, to sleep through an unchanged pause, or to
 * show a watched replay. step takes the window's events first, then hands over to stepWatching or
 * runs updateGame. mustDraw then chooses between a paced drawFrame and a wait for an event, going
 * by what the last drawn frame left in drewPause_ and drawnSize_.
 */
#include "shell/loop.h"

#include "game/Overlord.h"
#include "shell/freed_memory.h"
#include "shell/globals.h"
#include "shell/watch.h"

#include <algorithm>

GameLoop::GameLoop(Overlord &game, FrameClock &clock, FramePacer &pacer, WindowWatch &watch)
    : game_(game), clock_(clock), pacer_(pacer), watch_(watch)
{
}

// Defined here because unique_ptr needs the complete ReplayWatch to delete it, and the header only
// declares that class.
GameLoop::~GameLoop() = default;

bool GameLoop::step()
{
    if (!device->run())
        return false;
    game_.receiver->pollGamepads();
    if (replayWatch_ || game_.tableWatch.due())
        return stepWatching();
    // Another program took the window away: the game ends as when it is closed.
    if (watch_.windowDestroyed()) {
        device->closeDevice();
        return false;
    }
    const irr::u32 now = device->getTimer()->getTime();
    updateGame(game_, now, frameDelta(now, clock_.previousTime));
    followWindowArea();
    if (!mustDraw(watch_.takeExposed(), device->isWindowFocused())) {
        clock_.previousTime = now;
        watch_.waitForEvent(pauseWakeMs);
        return true;
    }
    drawFrame(clock_, now);
    ++framesDrawn_;
    // Still false when a pause begins, so its first picture is drawn before the loop starts to
    // sleep.
    drewPause_ = game_.Paused();
    drawnSize_ = driver->getScreenSize();
    game_.pauseState.redrawn();
    pacer_.wait();
    return true;
}

void GameLoop::followWindowArea()
{
    const irr::core::dimension2du size = driver->getScreenSize();
    // Widened before the product, which in 32 bits would wrap to 0 for 65536 x 65536.
    const unsigned long long area = static_cast<unsigned long long>(size.Width) * size.Height;
    if (area == 0)
        return;
    if (!hugeWindow_) {
        smallestArea_ = smallestArea_ == 0 ? area : std::min(smallestArea_, area);
        // With 800 x 600 (480000) as the smallest, 1600 x 1200 (1920000) is just huge.
        if (area >= 4 * smallestArea_) {
            hugeWindow_ = true;
            largestArea_ = area;
            returnFreedMemoryAtOnce(true);
        }
        return;
    }
    if (area > largestArea_) {
        largestArea_ = area;
        framesSmall_ = 0;
        return;
    }
    // The renderer's buffers and the pictures of the larger size are let go
    // over the first frames at the smaller size, not all in the first.
    if (area * 4 > largestArea_) {
        // The count starts over, so the 30 small frames must follow one another.
        framesSmall_ = 0;
    } else if (++framesSmall_ >= framesToSettle) {
        hugeWindow_ = false;
        framesSmall_ = 0;
        smallestArea_ = area;
        returnFreedMemoryAtOnce(false);
    }
}

bool GameLoop::mustDraw(bool exposed, bool focused)
{
    // Compared and stored ahead of the early return, so that focus_ is kept up during play too.
    const bool focusBack = focused && !focused_;
    focused_ = focused;
    if (!game_.Paused() || !drewPause_)
        return true;
    return exposed || focusBack || driver->getScreenSize() != drawnSize_ ||
           game_.pauseState.redrawRequested();
}

bool GameLoop::stepWatching()
{
    const auto now = std::chrono::steady_clock::now();
    if (!replayWatch_) {
        replayWatch_ = std::make_unique<ReplayWatch>(game_, *game_.receiver);
        // Makes the first step of a new watch 0 ms long.
        watchStepped_ = now;
    }
    const double realMs = std::chrono::duration<double, std::milli>(now - watchStepped_).count();
    watchStepped_ = now;
    // When the watch ends, the same step goes on to draw a live frame.
    if (!replayWatch_->step(realMs)) {
        replayWatch_.reset();
        // The menu's frames go on from the live time, not the watched game's.
        clock_.previousTime = device->getTimer()->getTime();
    } else if (!replayWatch_->mayDraw()) {
        pacer_.wait();
        return true;
    }
    drawFrame(clock_, device->getTimer()->getTime());
    ++framesDrawn_;
    // A watched picture is not a pause's, so a pause that follows is drawn afresh.
    drewPause_ = false;
    drawnSize_ = driver->getScreenSize();
    pacer_.wait();
    return true;
}
