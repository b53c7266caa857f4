#include "shell/watch.h"

#include "game/Overlord.h"
#include "shell/MyEventReceiver.h"
#include "shell/globals.h"

ReplayWatch::ReplayWatch(Overlord &game, MyEventReceiver &live) : game_(game), live_(live)
{
    liveTime_ = device->getTimer()->getTime();
    game_.BeginWatching();
    run_ = std::make_unique<ReplayRun>(game_, *game_.tableWatch.replay());
    live_.forgetPresses();
    live_.leftButtonClicked = false;
}

ReplayWatch::~ReplayWatch()
{
    const unsigned at = device->getTimer()->getTime();
    // While the game is still played back: one cut short ends as a quit ends it.
    game_.EndWatching(at);
    run_.reset();
    game_.tableWatch.letGo();
    // The live game's own time again, on from where it stood.
    device->getTimer()->setTime(liveTime_ + static_cast<unsigned>(watchedMs_));
}

bool ReplayWatch::step(double realMs)
{
    const double elapsed = realMs > 0.0 ? realMs : 0.0;
    watchedMs_ += elapsed;
    // Esc (or Q) or a click ends the watching; F held plays four times as fast.
    const bool quit = live_.takeKey(irr::KEY_ESCAPE) || live_.takeKey(irr::KEY_KEY_Q);
    const bool clicked = live_.leftButtonClicked;
    live_.leftButtonClicked = false;
    live_.typedCount = 0;
    live_.clickedCount = 0;
    if (quit || clicked)
        return false;
    if (over_)
        return watchedMs_ - overSinceMs_ < endStandsMs;
    playedMs_ += elapsed * (live_.IsKeyDown(irr::KEY_KEY_F) ? 4.0 : 1.0);
    for (int i = 0; i < mostFramesAtOnce && !run_->over() && run_->nextOffset() <= playedMs_; ++i)
        run_->step();
    // A stall is caught up over the next frames, not skipped: no frame is lost.
    if (run_->over()) {
        over_ = true;
        overSinceMs_ = watchedMs_;
    }
    return true;
}
