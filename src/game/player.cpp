#include "game/Overlord.h"

#include "assets/memory_file.h"
#include "entities/collision.h"
#include "files/player_files.h"
#include "files/replace_file.h"
#include "game/latch.h"
#include "shell/globals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <iostream>
#include <string>

namespace
{

// The keys that steer the ship, two for each way.
const irr::EKEY_CODE upKeys[] = {irr::KEY_KEY_W, irr::KEY_UP};
const irr::EKEY_CODE downKeys[] = {irr::KEY_KEY_S, irr::KEY_DOWN};
const irr::EKEY_CODE leftKeys[] = {irr::KEY_KEY_A, irr::KEY_LEFT};
const irr::EKEY_CODE rightKeys[] = {irr::KEY_KEY_D, irr::KEY_RIGHT};

// One of them held, but not the start key that began the game while it stays down.
bool steering(const Overlord &game, const irr::EKEY_CODE (&keys)[2])
{
    for (const irr::EKEY_CODE key : keys)
        if (key != game.modeState.startKeyHeld && game.receiver->IsKeyDown(key))
            return true;
    return false;
}

// The HUD shows a number as its decimal digits. The text is set only when it
// changes: formatting and setting it (which lays the text out again) every
// frame was a good part of the update.
void showNumber(irr::gui::IGUIStaticText *text, irr::s32 value)
{
    wchar_t digits[16];
    wchar_t *p = digits + 15;
    *p = L'\0';
    long long v = value < 0 ? -static_cast<long long>(value) : value;
    do {
        *--p = static_cast<wchar_t>(L'0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (value < 0)
        *--p = L'-';
    if (std::wcscmp(text->getText(), p) != 0)
        text->setText(p);
}

// The HUD shows score and spare ships.
void showHud(Overlord &game)
{
    showNumber(game.scoreText, game.score);
    showNumber(game.livesText, game.ship->lives);
    game.hud->showPictures(game.modeState.mode);
}

// Rocks come faster the longer a ship survives, spaced as the mode paces them.
void paceRocks(Overlord &game, unsigned now)
{
    const double elapsed = static_cast<double>(now - game.ship->eventTime);
    const double pace = game.Mode().pace(game);
    game.rockInterval = static_cast<irr::f32>(pace * 500000.0 / std::sqrt(500.0 * elapsed));
}

// Hits. Nothing moves during the update, so each body's swept box is made
// once, not once per pair: rocks x shots pairs are tested every frame.
void hitBodies(Overlord &game, unsigned now)
{
    PlayerShip *ship = game.ship;
    // One knock a frame, however many shots rocks hold out against in it.
    bool knocked = false;
    std::vector<HitScratch::ShotBox> &shotBoxes = game.hitScratch.shotBoxes;
    game.hitScratch.boxShots(game.bullets, !game.asteroids.empty());
    // A live ship is always placed: the origin's rule for bodies not yet
    // placed is the rock's alone.
    const SweptBox shipBox = placedBox(ship->getPosition(), ship->width, ship->height);
    for (Asteroid &rock : game.asteroids) {
        const irr::core::vector3df rockAt = rock.getPosition();
        if (!shotBoxes.empty()) {
            const SweptBox rockBox = sweptBox(rockAt, rock.getOldPosition(), rock.width, rock.height);
            for (const HitScratch::ShotBox &s : shotBoxes) {
                if (touching(rockBox, s.box)) {
                    s.shot->isHit(rock.damageNumber);
                    rock.hitBy(s.shot->damageNumber);
                    game.hitSprays.emplace_back(s.at, now);
                    // A rock that holds out shows the hit and knocks; one
                    // destroyed explodes instead.
                    if (!rock.destroyed) {
                        rock.flash(now);
                        knocked = true;
                    }
                }
            }
        }
        if (ship->alive) {
            if (game.ShipContact(rock, shipBox)) {
                rock.hitBy(ship->damageNumber);
                if (!ship->shieldUp)
                    ship->isHit(rock.damageNumber);
            }
        }
    }
    if (knocked)
        game.sfx.hit();
}

// Where the keys step the ship, each field bound tested before the step. A
// long frame (a stall, the window dragged) would carry the ship out of sight,
// so no step ends further past a bound than that of a 50 ms frame.
irr::core::vector3df keyStep(const Overlord &game, float delta)
{
    const MyEventReceiver &input = *game.receiver;
    const irr::core::vector3df p = game.ship->getPosition();
    const irr::f32 step = delta * game.shipSpeed;
    const irr::f32 reach = 0.05f * game.shipSpeed;
    irr::f32 y = p.Y;
    const GamepadInput &pad = input.gamepad;
    if ((steering(game, upKeys) || pad.up) && !(p.Y > game.fieldMaxY))
        y = std::min(p.Y + step, game.fieldMaxY + reach);
    else if ((steering(game, downKeys) || pad.down) && !(p.Y < game.fieldMinY))
        y = std::max(p.Y - step, game.fieldMinY - reach);
    irr::f32 x = p.X;
    if ((steering(game, leftKeys) || pad.left) && !(p.X < game.fieldMinX))
        x = std::max(p.X - step, game.fieldMinX - reach);
    else if ((steering(game, rightKeys) || pad.right) && !(p.X > game.fieldMaxX))
        x = std::min(p.X + step, game.fieldMaxX + reach);
    return irr::core::vector3df(x, y, p.Z);
}

// The whole scene in debug.irr. Built in memory, then put in place whole:
// never written through a link, never left half-written. Not synced to disk:
// written every frame while L is held, it would stall each one.
void dumpScene()
{
    std::cout << "Debug" << std::endl;
    const std::string file = stateFile("debug.irr");
    auto *scene = new MemoryWriteFile(file.c_str());
    std::string reason;
    if (!smgr->saveScene(scene, nullptr))
        std::fprintf(stderr, "orbivane: %s: the scene could not be saved\n", file.c_str());
    else if (!replace_file(file, scene->bytes(), reason, FileSync::none))
        std::fprintf(stderr, "orbivane: %s: %s\n", file.c_str(), reason.c_str());
    scene->drop();
}

// R and B toggle rocks and background on release; L held dumps the scene.
void toggleKeys(Overlord &game)
{
    MyEventReceiver &input = *game.receiver;
    if (releasedAfterHeld(input.takeKey(irr::KEY_KEY_R), game.rKeyLatch))
        game.rocksOn = !game.rocksOn;
    if (input.IsKeyDown(irr::KEY_KEY_L))
        dumpScene();
    if (releasedAfterHeld(input.takeKey(irr::KEY_KEY_B), game.bKeyLatch))
        game.backgroundOn = !game.backgroundOn;
}

// A moved mouse places the ship under the pointer; otherwise the keys steer.
void steer(Overlord &game, const irr::core::vector3df &keyed)
{
    game.mouseRel = game.PointerShare();
    if (game.mouseRel.equals(game.lastMouseRel)) {
        game.ship->setPosition(keyed);
    } else {
        irr::f32 targetX = game.mouseRel.X * (game.fieldMaxX - game.fieldMinX) - game.fieldMaxX;
        if (targetX < game.fieldMinX)
            targetX = game.fieldMinX;
        if (targetX > game.fieldMaxX)
            targetX = game.fieldMaxX;
        irr::f32 targetY = game.fieldMaxY + game.mouseRel.Y * (game.fieldMinY - game.fieldMaxY);
        if (targetY > game.fieldMaxY)
            targetY = game.fieldMaxY;
        if (targetY < game.fieldMinY)
            targetY = game.fieldMinY;
        game.ship->setPosition(irr::core::vector3df(targetX, targetY, keyed.Z));
    }
    game.lastMouseRel = game.mouseRel;
}

// Guns: a pair at most every 100 ms, from the key-stepped position.
void fire(Overlord &game, unsigned now, const irr::core::vector3df &keyed)
{
    MyEventReceiver &input = *game.receiver;
    const bool mouseFires = input.leftButtonDown && !input.leftButtonSpent;
    if ((input.takeKey(irr::KEY_KEY_Z) || mouseFires || input.gamepad.fire) &&
        now - game.lastShotTime > 100u && game.ship->alive) {
        game.lastShotTime = now;
        game.bullets.emplace_back(irr::core::vector3df(keyed.X + 22.0f, keyed.Y + 45.0f, keyed.Z - 6.0f),
                                  now);
        game.bullets.emplace_back(irr::core::vector3df(keyed.X - 22.0f, keyed.Y + 45.0f, keyed.Z - 6.0f),
                                  now);
        // One sound for the pair.
        game.sfx.shot();
    }
}

// A destroyed ship explodes and leaves the scene, costing a spare.
void loseShip(Overlord &game, unsigned now)
{
    PlayerShip *ship = game.ship;
    if (ship->destroyed) {
        game.explosions.emplace_back(ship->getPosition(), now);
        game.sfx.YouDie();
        game.hitAnswers.answerLoss(now);
        ship->deleteShip(now);
        ship->destroyed = false;
    }
}
} // namespace

bool Overlord::ShipContact(Asteroid &rock, const SweptBox &shipBox)
{
    const irr::core::vector3df at = rock.getPosition();
    return touching(sweptBox(at, at, rock.width, rock.height), shipBox) && Mode().hits(*this, rock);
}

bool steersShip(irr::EKEY_CODE key)
{
    for (const auto *keys : {&upKeys, &downKeys, &leftKeys, &rightKeys})
        for (const irr::EKEY_CODE k : *keys)
            if (k == key)
                return true;
    return false;
}

irr::core::vector3df Overlord::PointerShare() const
{
    return windowFit.pointerShare(receiver->mouseX, receiver->mouseY);
}

void Overlord::UpdatePlayer(unsigned now, float delta)
{
    modeState.letGoStartKey(*receiver);
    showHud(*this);
    paceRocks(*this, now);
    hitBodies(*this, now);
    const irr::core::vector3df keyed = keyStep(*this, delta);
    toggleKeys(*this);
    steer(*this, keyed);
    fire(*this, now, keyed);
    loseShip(*this, now);
    // The next ship after a pause, the end of its shield; with no ships left the game is over.
    if (!ship->update(now))
        EndGame();
}
