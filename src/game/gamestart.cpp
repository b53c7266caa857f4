#include "game/Overlord.h"

#include "shell/globals.h"

#include <cstdlib>

namespace
{
const int initialStarCount = 750;
}

void Overlord::InitStars()
{
    for (int i = 0; i < initialStarCount; ++i) {
        const int x =
            2 * static_cast<int>(fieldMinX) + std::rand() % static_cast<int>(2.0f * (fieldMaxX - fieldMinX));
        const int y =
            2 * static_cast<int>(fieldMinY) + std::rand() % static_cast<int>(2.0f * (fieldMaxY - fieldMinY));
        stars.emplace_back(irr::core::vector3df(static_cast<irr::f32>(x), static_cast<irr::f32>(y), 200.0f),
                           0);
    }
}

void Overlord::BeginGame(unsigned now, GameMode mode)
{
    this->mode = mode;
    score = 0;
    rocksDestroyed = 0;
    device->getCursorControl()->setVisible(false);

    // The previous game's ship is finished with: free it and its anchor.
    if (ship) {
        ship->removeNodes();
        delete ship;
    }
    ship = new PlayerShip();
    ship->init();

    rocksOn = true;
    rKeyLatch = false;
    bKeyLatch = false;
    // Keys pressed before the game (in the menu, on the game-over picture,
    // in a typed name) are none of this game's.
    receiver->forgetPresses();
    quitKeyLatch = false;
    backgroundOn = true;
    rockInterval = 500.0f;
    lastRockFraction = 0.0f;

    ship->eventTime = now;
    gameStartTime = now;

    gameState = gamestate::playing;
    clearRocks = true;

    sfx.beginmusic();
}
