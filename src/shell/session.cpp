#include "shell/session.h"

#include "shell/globals.h"
#include "shell/startup.h"

GameSession::GameSession(irr::IrrlichtDevice *created, MyEventReceiver *receiver, const Settings &settings,
                         FrameClock &clock)
{
    setEngineHandles(created);
    prepareEngine();
    activateGamepads(receiver);
    // The controller initialises the sound holder it is given.
    game_ = std::make_unique<Overlord>(receiver, settings, SfxHandler());
    placeCamera();
    clock.previousTime = device->getTimer()->getTime();
    smgr->setShadowColor(irr::video::SColor(150, 0, 0, 0));
    clock.lastFPS = -1;
    whenXConnectionLost([this] { keepBeforeTheEnd(); });
}

void GameSession::keepBeforeTheEnd()
{
    // However the program ends, a score whose name is being typed is kept,
    // and so is what the options screen shows.
    game_->FinishNameEntry();
    game_->FinishOptions();
}

// The controller's destructor makes no engine call, so it can come last.
GameSession::~GameSession()
{
    keepBeforeTheEnd();
    // Kept now: a connection lost as the device goes has nothing left to keep.
    whenXConnectionLost(nullptr);
    device->drop();
    game_->sfx.kill();
    game_.reset();
}
