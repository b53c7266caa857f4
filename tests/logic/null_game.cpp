/*
 * Plays a game on a null device at times the caller sets: each frame moves `now` on, puts it in
 * the engine's timer, lets the device run and then hands the game and its clock to `runFrame`.
 */
#include "null_game.h"

#include "shell/globals.h"

#include "input_events.h"
#include "null_device.h"

#include <stdexcept>

namespace
{

irr::IrrlichtDevice *madeDevice(irr::IEventReceiver *receiver, const Settings &settings, irr::u32 start)
{
    irr::IrrlichtDevice *created = createNullDevice(receiver, static_cast<irr::u32>(settings.windowWidth),
                                                    static_cast<irr::u32>(settings.windowHeight), start);
    if (!created)
        throw std::runtime_error("the engine made no null device");
    return created;
}

} // namespace

// Members are built in their declared order: the receiver and clock exist before the session is
// given them, and the session before `game` is bound.
NullGame::NullGame(const Settings &settings, irr::u32 start)
    : now(start), session(std::make_unique<GameSession>(madeDevice(&receiver, settings, start), &receiver,
                                                        settings, clock)),
      game(session->game())
{
}

NullGame::~NullGame()
{
    session.reset();
    device = nullptr;
}

void NullGame::frame(irr::u32 ms)
{
    now += ms;
    device->getTimer()->setTime(now);
    device->run();
    runFrame(game, clock);
}

void NullGame::key(irr::EKEY_CODE code, bool down, wchar_t character)
{
    sendKey(receiver, code, down, character);
}

void NullGame::press(irr::EKEY_CODE code, irr::u32 ms)
{
    key(code, true);
    frame(ms);
    key(code, false);
}
