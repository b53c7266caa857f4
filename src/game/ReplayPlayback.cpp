/*
 * Swaps in a receiver of its own while a replay runs and hands the live one back from stop; give
 * fills it frame by frame.
 */
#include "game/ReplayPlayback.h"

#include "game/modes.h"
#include "game/replay_input.h"

MyEventReceiver *ReplayPlayback::start(const replay::Replay *played, MyEventReceiver *live)
{
    live_ = live;
    input_.releaseAll();
    played_ = played;
    return &input_;
}

MyEventReceiver *ReplayPlayback::stop()
{
    MyEventReceiver *live = live_;
    live_ = nullptr;
    played_ = nullptr;
    return live;
}

void ReplayPlayback::give(const replay::Frame &frame, bool first)
{
    replay::giveInput(input_, frame.input);
    // A mode beyond the table requests no button, instead of indexing past gameModes.
    if (first && played_->header.mode < gameModes.size())
        input_.requestButton(gameModes[played_->header.mode].buttonId);
}
