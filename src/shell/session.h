#pragma once

#include "game/Overlord.h"
#include "shell/MyEventReceiver.h"
#include "shell/Settings.h"
#include "shell/frame.h"

#include <irrlicht.h>

#include <memory>

// The game from a freshly made device on, in the one order it starts and ends
// in: the engine handles, the engine's state, the sound holder and the
// controller, the camera, and the frame loop's clock started; at the end the
// device dropped, the sound stopped and the controller destroyed.
class GameSession
{
  public:
    GameSession(irr::IrrlichtDevice *created, MyEventReceiver *receiver, const Settings &settings,
                FrameClock &clock);
    ~GameSession();
    GameSession(const GameSession &) = delete;
    GameSession &operator=(const GameSession &) = delete;

    Overlord &game() { return *game_; }
    // What the player did that the program's end must not lose, kept now:
    // the ordinary shut-down does it, and so does a lost X connection,
    // where no shut-down follows.
    void keepBeforeTheEnd();

  private:
    std::unique_ptr<Overlord> game_;
};
