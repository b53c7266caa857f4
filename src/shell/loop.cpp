#include "shell/loop.h"

#include "game/Overlord.h"
#include "shell/globals.h"

GameLoop::GameLoop(Overlord &game, FrameClock &clock, FramePacer &pacer, WindowWatch &watch)
    : game_(game), clock_(clock), pacer_(pacer), watch_(watch)
{
}

bool GameLoop::step()
{
    if (!device->run())
        return false;
    // Another program took the window away: the game ends as when it is closed.
    if (watch_.windowDestroyed()) {
        device->closeDevice();
        return false;
    }
    const irr::u32 now = device->getTimer()->getTime();
    updateGame(game_, now, frameDelta(now, clock_.previousTime));
    if (!mustDraw(watch_.takeExposed(), device->isWindowFocused())) {
        clock_.previousTime = now;
        watch_.waitForEvent(pauseWakeMs);
        return true;
    }
    drawFrame(clock_, now);
    ++framesDrawn_;
    drewPause_ = game_.paused;
    drawnSize_ = driver->getScreenSize();
    game_.redrawRequested = false;
    pacer_.wait();
    return true;
}

bool GameLoop::mustDraw(bool exposed, bool focused)
{
    const bool focusBack = focused && !focused_;
    focused_ = focused;
    if (!game_.paused || !drewPause_)
        return true;
    return exposed || focusBack || driver->getScreenSize() != drawnSize_ || game_.redrawRequested;
}
