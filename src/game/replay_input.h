#pragma once

#include "game/ReplayFile.h"
#include "shell/MyEventReceiver.h"

// The receiver's state as a frame's record holds it, and back: the two
// halves of one mapping, so that a game played back reads what the
// recorded one read.
namespace replay
{

// What the updates are about to read from the receiver, as recorded.
Input inputOf(const MyEventReceiver &receiver);
// A recorded frame's input put into the receiver the updates read.
void giveInput(MyEventReceiver &receiver, const Input &input);

} // namespace replay
