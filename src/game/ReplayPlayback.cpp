#include "game/ReplayPlayback.h"

#include "game/modes.h"

namespace
{

void giveInput(MyEventReceiver &receiver, const replay::Input &input)
{
    for (unsigned k = 0; k < replay::keyCount; ++k) {
        receiver.keyDown[k] = input.keysDown[k];
        receiver.setPressNotTaken(k, input.keysPressed[k]);
    }
    receiver.mouseX = input.mouseX;
    receiver.mouseY = input.mouseY;
    receiver.clickX = input.clickX;
    receiver.clickY = input.clickY;
    receiver.leftButtonDown = input.leftDown;
    receiver.leftButtonClicked = input.leftClicked;
    GamepadInput &pad = receiver.gamepad;
    bool *bits[] = {&pad.up, &pad.down, &pad.left, &pad.right, &pad.fire, &pad.start, &pad.back};
    for (unsigned i = 0; i < 7; ++i)
        *bits[i] = (input.pad >> i) & 1u;
    // Nothing types, clicks a button or pauses in a game played back.
    receiver.typedCount = 0;
    receiver.clickedCount = 0;
    receiver.pauseRequested = false;
    receiver.newGameRequested = false;
    receiver.controlsRequested = false;
}

} // namespace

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
    giveInput(input_, frame.input);
    if (first && played_->header.mode < gameModes.size())
        input_.requestButton(gameModes[played_->header.mode].buttonId);
}
