#include "game/Overlord.h"

#include "game/game_random.h"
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

void Overlord::BeginGame(unsigned now, std::size_t chosen)
{
    // Each game draws from a seed of its own, kept with its record, so that
    // it can be run again without the menus' history before it. A replay's
    // game takes over what the recorded one took over from its menu.
    const replay::Replay *played = playback.played();
    const std::uint32_t seed = played ? played->header.seed : static_cast<std::uint32_t>(std::rand());
    seedGameRandom(seed);
    if (played) {
        const replay::Start &start = played->header.start;
        lastShotTime = start.lastShotTime;
        lastRockTime = start.lastRockTime;
        lastStarTime = start.lastStarTime;
        lastNebulaTime = start.lastNebulaTime;
        nebulaInterval = start.nebulaInterval;
        lastMouseRel = irr::core::vector3df(start.lastMouseX, start.lastMouseY, 0.0f);
        pendingEntry.quitKeysHeldOver = start.quitKeysHeldOver;
    }
    replay::Header header;
    header.gameVersion = ORBIVANE_VERSION;
    modeState.begin(chosen);
    header.mode = static_cast<std::uint8_t>(modeState.mode);
    header.seed = seed;
    header.firstTime = now;
    header.start = {lastShotTime,   lastRockTime,   lastStarTime,   lastNebulaTime,
                    nebulaInterval, lastMouseRel.X, lastMouseRel.Y, pendingEntry.quitKeysHeldOver};
    recorder.begin(header);
    if (!played)
        recorder.forgetFinished();

    // Shots of the game before (left in flight by a quick return to the
    // menu) are none of this game's: they would hit its rocks.
    for (Bullet &shot : bullets)
        shot.deleteAnimated();
    bullets.clear();

    score = 0;
    device->getCursorControl()->setVisible(false);

    // The previous game's ship is finished with: free it and its anchor.
    if (ship) {
        ship->removeNodes();
        delete ship;
    }
    ship = new PlayerShip();
    ship->init();
    ship->shieldWarning = Mode().shieldWarning;

    rocksOn = true;
    rKeyLatch = false;
    bKeyLatch = false;
    // Keys pressed before the game (in the menu, on the game-over picture,
    // in a typed name) are none of this game's.
    receiver->forgetPresses();
    quitKeyLatch = false;
    backgroundOn = true;
    rockInterval = 500.0f;

    ship->eventTime = now;
    gameResult.begin(now);

    gameState = gamestate::playing;
    clearRocks = true;

    sfx.beginmusic();
}
