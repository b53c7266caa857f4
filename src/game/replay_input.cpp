#include "game/replay_input.h"

namespace replay
{

Input inputOf(const MyEventReceiver &receiver)
{
    Input input;
    for (unsigned k = 0; k < keyCount; ++k) {
        input.keysDown[k] = receiver.keyDown[k];
        input.keysPressed[k] = receiver.pressNotTaken(k);
    }
    // The pause is none of the game: its keys and the pad's start button
    // are left out, and a game played back never pauses.
    for (const irr::EKEY_CODE pauseKey : {irr::KEY_KEY_P, irr::KEY_PAUSE}) {
        input.keysDown[pauseKey] = false;
        input.keysPressed[pauseKey] = false;
    }
    input.mouseX = receiver.mouseX;
    input.mouseY = receiver.mouseY;
    input.clickX = receiver.clickX;
    input.clickY = receiver.clickY;
    // A press spent on resuming a pause fires nothing: as the game saw it.
    input.leftDown = receiver.leftButtonDown && !receiver.leftButtonSpent;
    input.leftClicked = receiver.leftButtonClicked;
    const GamepadInput &pad = receiver.gamepad;
    const bool bits[] = {pad.up, pad.down, pad.left, pad.right, pad.fire, false, pad.back};
    for (unsigned i = 0; i < 7; ++i)
        if (bits[i])
            input.pad = static_cast<std::uint8_t>(input.pad | (1u << i));
    return input;
}

void giveInput(MyEventReceiver &receiver, const Input &input)
{
    for (unsigned k = 0; k < keyCount; ++k) {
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

} // namespace replay
