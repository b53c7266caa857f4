#include "shell/replay_run.h"

#include "game/Overlord.h"
#include "shell/frame.h"
#include "shell/globals.h"

ReplayRun::ReplayRun(Overlord &game, const replay::Replay &played)
    : game_(game), played_(played), reader_(played)
{
    game_.StartPlayback(&played_);
    havePending_ = reader_.next(pending_);
    over_ = !havePending_;
    lastTime_ = played_.header.firstTime;
}

ReplayRun::~ReplayRun()
{
    game_.StopPlayback();
}

std::uint32_t ReplayRun::nextOffset() const
{
    return (havePending_ ? pending_.now : lastTime_) - played_.header.firstTime;
}

bool ReplayRun::step()
{
    if (over_)
        return false;
    const replay::Frame frame = pending_;
    havePending_ = reader_.next(pending_);
    device->getTimer()->setTime(frame.now);
    game_.PlayFrame(frame, first_);
    const bool wasFirst = first_;
    first_ = false;
    updateGame(game_, frame.now, frame.delta);
    lastTime_ = frame.now;
    if (wasFirst && game_.gameState != gamestate::playing) {
        // The menu did not begin the game: nothing of it can be played.
        over_ = true;
        outcome_.framesLeft = havePending_;
        outcome_.driftSecond = 0;
        return true;
    }
    if (outcome_.driftSecond < 0 && !game_.FrameMatches(frame))
        outcome_.driftSecond = (frame.now - played_.header.firstTime) / 1000u;
    // Where the recorded game's scene moved on before the next frame, so
    // does this one's: the bodies' places are the engine's animation's.
    if (!havePending_ || pending_.animated)
        smgr->getRootSceneNode()->OnAnimate(frame.now);
    if (game_.gameState != gamestate::playing) {
        over_ = true;
        outcome_.framesLeft = havePending_;
    } else if (!havePending_) {
        // The recorded game was left from its pause: it ends as a quit ends it.
        game_.OnQuitKeyReleased(frame.now);
        over_ = true;
    }
    if (over_) {
        outcome_.score = game_.gameResult.finalScore;
        outcome_.rocks = game_.gameResult.finalRocks;
        outcome_.length = lastTime_ - played_.header.firstTime;
    }
    return true;
}

ReplayRun::Outcome ReplayRun::outcome() const
{
    return outcome_;
}

bool ReplayRun::Outcome::matches(const replay::Result &claimed) const
{
    return driftSecond < 0 && !framesLeft && score == claimed.score && rocks == claimed.rocks &&
           length == claimed.length;
}
