#pragma once

// A whole game on the null device outside a test, as the benchmarks and the
// recorder play one: the controller as start-up builds it, every frame at a
// time the caller sets.

#include "game/Overlord.h"
#include "shell/MyEventReceiver.h"
#include "shell/Settings.h"
#include "shell/frame.h"
#include "shell/session.h"

#include <irrlicht.h>

#include <memory>

class NullGame
{
  public:
    // The session on a fresh null device of the settings' window, its timer
    // stopped at `start`.
    NullGame(const Settings &settings, irr::u32 start);
    ~NullGame();
    NullGame(const NullGame &) = delete;
    NullGame &operator=(const NullGame &) = delete;

    // One iteration of the frame loop, ms after the last.
    void frame(irr::u32 ms);
    void key(irr::EKEY_CODE code, bool down, wchar_t character = 0);
    // Held for one frame, let go before the next.
    void press(irr::EKEY_CODE code, irr::u32 ms);

    MyEventReceiver receiver;
    FrameClock clock;
    // The engine time of the last frame.
    irr::u32 now;
    std::unique_ptr<GameSession> session;
    Overlord &game;
};
