#include "game/Overlord.h"

#include "assets/memory_file.h"
#include "entities/collision.h"
#include "files/replace_file.h"
#include "shell/globals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <iostream>
#include <string>

namespace
{

bool either(const MyEventReceiver &input, irr::EKEY_CODE a, irr::EKEY_CODE b)
{
    return input.IsKeyDown(a) || input.IsKeyDown(b);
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

// A key that acts once, in the first update after it was released.
void toggleOnRelease(bool keyDown, bool &latch, bool &flag)
{
    if (keyDown) {
        latch = true;
    } else if (latch) {
        latch = false;
        flag = !flag;
    }
}

} // namespace

irr::core::vector3df Overlord::PointerShare() const
{
    return irr::core::vector3df(static_cast<irr::f32>(receiver->mouseX) / static_cast<irr::f32>(screenWidth),
                                static_cast<irr::f32>(receiver->mouseY) / static_cast<irr::f32>(screenHeight),
                                0.0f);
}

void Overlord::UpdatePlayer(unsigned now, float delta)
{
    // The HUD shows score and spare ships.
    showNumber(scoreText, score);
    showNumber(livesText, ship->lives);
    PlaceHudPictures();

    // Rocks come faster the longer a ship survives.
    const double elapsed = static_cast<double>(now - ship->eventTime);
    rockInterval = static_cast<irr::f32>(500000.0 / std::sqrt(500.0 * elapsed));

    // Hits. Nothing moves during the update, so each body's swept box is
    // made once, not once per pair: rocks x shots pairs are tested every frame.
    shotBoxes.clear();
    if (!asteroids.empty())
        for (Bullet &shot : bullets)
            shotBoxes.push_back(
                {&shot, shot.getPosition(),
                 sweptBox(shot.getPosition(), shot.getOldPosition(), shot.width, shot.height)});
    for (Asteroid &rock : asteroids) {
        const irr::core::vector3df rockAt = rock.getPosition();
        if (!shotBoxes.empty()) {
            const SweptBox rockBox = sweptBox(rockAt, rock.getOldPosition(), rock.width, rock.height);
            for (const ShotBox &s : shotBoxes) {
                if (touching(rockBox, s.box)) {
                    s.shot->isHit(rock.damageNumber);
                    rock.hitBy(s.shot->damageNumber);
                    hitSprays.emplace_back(s.at, now);
                }
            }
        }
        if (ship->alive) {
            const irr::core::vector3df shipAt = ship->getPosition();
            if (collidingBoxes(rockAt, rockAt, rock.width, rock.height, shipAt, shipAt, ship->width,
                               ship->height)) {
                rock.hitBy(ship->damageNumber);
                if (!ship->shieldUp)
                    ship->isHit(rock.damageNumber);
            }
        }
    }

    // The keys step the ship, each field bound tested before the step. A long
    // frame (a stall, the window dragged) would carry the ship out of sight,
    // so no step ends further past a bound than that of a 50 ms frame.
    const irr::core::vector3df p = ship->getPosition();
    const irr::f32 step = delta * shipSpeed;
    const irr::f32 reach = 0.05f * shipSpeed;
    irr::f32 y = p.Y;
    const GamepadInput &pad = receiver->gamepad;
    if ((either(*receiver, irr::KEY_KEY_W, irr::KEY_UP) || pad.up) && !(p.Y > fieldMaxY))
        y = std::min(p.Y + step, fieldMaxY + reach);
    else if ((either(*receiver, irr::KEY_KEY_S, irr::KEY_DOWN) || pad.down) && !(p.Y < fieldMinY))
        y = std::max(p.Y - step, fieldMinY - reach);
    irr::f32 x = p.X;
    if ((either(*receiver, irr::KEY_KEY_A, irr::KEY_LEFT) || pad.left) && !(p.X < fieldMinX))
        x = std::max(p.X - step, fieldMinX - reach);
    else if ((either(*receiver, irr::KEY_KEY_D, irr::KEY_RIGHT) || pad.right) && !(p.X > fieldMaxX))
        x = std::min(p.X + step, fieldMaxX + reach);

    // R and B toggle rocks and background on release; L held dumps the scene.
    toggleOnRelease(receiver->takeKey(irr::KEY_KEY_R), rKeyLatch, rocksOn);
    if (receiver->IsKeyDown(irr::KEY_KEY_L)) {
        std::cout << "Debug" << std::endl;
        // Built in memory, then put in place whole: never written through a
        // link, never left half-written. Not synced to disk: written every
        // frame while L is held, it would stall each one.
        auto *scene = new MemoryWriteFile("debug.irr");
        std::string reason;
        if (!smgr->saveScene(scene, nullptr))
            std::fprintf(stderr, "orbivane: debug.irr: the scene could not be saved\n");
        else if (!replace_file("debug.irr", scene->bytes(), reason, FileSync::none))
            std::fprintf(stderr, "orbivane: debug.irr: %s\n", reason.c_str());
        scene->drop();
    }
    toggleOnRelease(receiver->takeKey(irr::KEY_KEY_B), bKeyLatch, backgroundOn);

    // A moved mouse places the ship under the pointer; otherwise the keys steer.
    mouseRel = PointerShare();
    if (mouseRel.equals(lastMouseRel)) {
        ship->setPosition(irr::core::vector3df(x, y, p.Z));
    } else {
        irr::f32 targetX = mouseRel.X * (fieldMaxX - fieldMinX) - fieldMaxX;
        if (targetX < fieldMinX)
            targetX = fieldMinX;
        if (targetX > fieldMaxX)
            targetX = fieldMaxX;
        irr::f32 targetY = fieldMaxY + mouseRel.Y * (fieldMinY - fieldMaxY);
        if (targetY > fieldMaxY)
            targetY = fieldMaxY;
        if (targetY < fieldMinY)
            targetY = fieldMinY;
        ship->setPosition(irr::core::vector3df(targetX, targetY, p.Z));
    }
    lastMouseRel = mouseRel;

    // Guns: a pair at most every 100 ms, from the key-stepped position.
    if ((receiver->takeKey(irr::KEY_KEY_Z) || receiver->leftButtonDown || pad.fire) &&
        now - lastShotTime > 100u && ship->alive) {
        lastShotTime = now;
        bullets.emplace_back(irr::core::vector3df(x + 22.0f, y + 45.0f, p.Z - 6.0f), now);
        bullets.emplace_back(irr::core::vector3df(x - 22.0f, y + 45.0f, p.Z - 6.0f), now);
    }

    // A destroyed ship explodes and leaves the scene, costing a spare.
    if (ship->destroyed) {
        explosions.emplace_back(ship->getPosition(), now);
        sfx.YouDie();
        ship->deleteShip(now);
        ship->destroyed = false;
    }

    // The next ship after a pause, the end of its shield; with no ships left the game is over.
    if (!ship->update(now))
        EndGame();
}
