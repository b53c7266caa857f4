#include "game/Overlord.h"

#include "game/feedback.h"
#include "game/latch.h"
#include "shell/globals.h"

#include <cstdlib>

namespace
{

// Takes every member that pred picks out of the scene and the list.
template <typename Entity, typename Pred> void retire(std::list<Entity> &entities, Pred pred)
{
    for (auto it = entities.begin(); it != entities.end();) {
        if (pred(*it)) {
            it->deleteAnimated();
            it = entities.erase(it);
        } else {
            ++it;
        }
    }
}

// For a list whose members all live equally long and were appended as they
// were made: the finished ones are the first few, so the walk stops at the
// first that is not. (The star field holds thousands; walking all of them
// every frame cost more than the rest of the game's update.)
template <typename Entity> void retireOldest(std::list<Entity> &entities, unsigned now)
{
    while (!entities.empty() && entities.front().finished(now)) {
        entities.front().deleteAnimated();
        entities.pop_front();
    }
}

template <typename Effect> void runOut(std::list<Effect> &effects, unsigned now)
{
    for (auto it = effects.begin(); it != effects.end();) {
        if (now - it->startTime > it->emitTime) {
            it->deleteEmitter();
            if (now - it->startTime > it->lifeTime) {
                it = effects.erase(it);
                continue;
            }
        }
        ++it;
    }
}

} // namespace

bool Overlord::TakeQuitKeys()
{
    // Both keys are read, so that a tap of either is taken in this update.
    const bool escapeKey = receiver->takeKey(irr::KEY_ESCAPE);
    return receiver->takeKey(irr::KEY_KEY_Q) || escapeKey;
}

void Overlord::OnQuitKeyReleased(unsigned now)
{
    if (gameState == gamestate::playing) {
        ship->deleteShip(now);
        EndGame();
    } else {
        device->closeDevice();
    }
}

bool Overlord::TakeQuitKeyRelease()
{
    // Quit keys act once, on release: in a game they end it, elsewhere the
    // program. While a name is typed they are keys of the name, the options
    // screen takes Esc for its own, and one still held from either waits
    // for its release.
    const bool quitKeyDown = TakeQuitKeys();
    if (pendingEntry.holdsQuitKeys(options != nullptr, quitKeyDown)) {
        quitKeyLatch = false;
        return false;
    }
    return releasedAfterHeld(quitKeyDown, quitKeyLatch);
}

void Overlord::SpawnRock(unsigned now)
{
    // The menu's rocks fall as the first mode's do, whatever mode was played last.
    (gameState == gamestate::menu ? gameModes[0] : Mode()).spawn(*this, now);
}

void Overlord::UpdateWorld(unsigned now, float /*delta*/)
{
    if (TakeQuitKeyRelease())
        OnQuitKeyReleased(now);

    // A new rock above the field once the pace allows (at most one per
    // update). Only a game in play keeps a steady pace; behind the menus and
    // the game-over picture a rock comes with the frame that finds it due.
    if (rocksOn && modeState.rockDue(now, lastRockTime, rockInterval,
                                     Mode().steadyPace && gameState == gamestate::playing))
        SpawnRock(now);

    // The background streams in: three stars every few milliseconds, a nebula now and then.
    if (backgroundOn) {
        if (now - lastStarTime > 2u) {
            lastStarTime = now;
            for (int i = 0; i < 3; ++i) {
                const float spread = i == 0 ? 2.5f : 2.0f;
                const int x = 2 * static_cast<int>(fieldMinX) +
                              std::rand() % static_cast<int>(spread * (fieldMaxX - fieldMinX));
                stars.emplace_back(irr::core::vector3df(static_cast<irr::f32>(x), 900.0f, 200.0f), now);
            }
        }
        if (now - lastNebulaTime > nebulaInterval) {
            lastNebulaTime = now;
            const int x = 2 * static_cast<int>(fieldMinX) +
                          std::rand() % static_cast<int>(2.0f * (fieldMaxX - fieldMinX));
            nebulae.emplace_back(irr::core::vector3df(static_cast<irr::f32>(x), 1500.0f, 300.0f), now);
            nebulaInterval = static_cast<irr::u32>(std::rand() % 7500 + 3500);
        }
    }

    // Shots that flew their course or hit something leave the scene.
    retire(bullets, [now](Bullet &shot) { return shot.finished(now) || shot.destroyed; });

    // Rocks: finished ones leave quietly, destroyed ones explode and score
    // (and in some modes break up; the pieces join the list after the walk).
    hitScratch.brokenRocks.clear();
    retire(asteroids, [this, now](Asteroid &rock) {
        if (rock.finished(now))
            return true;
        if (!rock.destroyed)
            return false;
        const irr::core::vector3df at = rock.getPosition();
        explosions.emplace_back(at, now);
        sfx.mediumExplo();
        if (gameState == gamestate::playing)
            hitAnswers.showPoints(at, rock.pointValue, now, windowFit.scale());
        score += rock.pointValue;
        ++gameResult.rocksDestroyed;
        if (Mode().splits(*this, rock, at))
            hitScratch.brokenRocks.push_back({rock.size, at, rock.speedAt(now)});
        return true;
    });
    for (const BrokenRock &broken : hitScratch.brokenRocks)
        Mode().breakUp(*this, broken, now);

    // A new game sweeps away the rocks that fell behind the menu.
    if (clearRocks) {
        retire(asteroids, [](Asteroid &) { return true; });
        clearRocks = false;
    }

    // Stars and nebulae that have passed: one duration per kind, appended in time order.
    retireOldest(stars, now);
    retireOldest(nebulae, now);

    // Sprays and explosions stop emitting, then leave once their last particles are gone.
    runOut(hitSprays, now);
    runOut(explosions, now);

    UpdateFeedback(now);

    // Each shot and rock records where it is, for the next collision sweep.
    for (Bullet &shot : bullets)
        shot.addPosition();
    for (Asteroid &rock : asteroids)
        rock.addPosition();
}

void Overlord::UpdateFeedback(unsigned now)
{
    for (Asteroid &rock : asteroids)
        if (rock.flashing && now - rock.flashStart > feedback::flashLength)
            rock.endFlash();
    hitAnswers.update(now, screenHeight, windowFit.scale(), livesText);
}
