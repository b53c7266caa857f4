// Half an hour of game time at 60 frames per second on the null device,
// fast-forwarded: fire held throughout, ships lost to rocks, games ended by
// their last ship or by Escape and started again. Whatever the game keeps --
// scene nodes, lists, GUI elements, sound sources, heap -- must level off:
// the last minute may not hold more than the first.
#include "fx/SoundEffect.h"
#include "harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ORBIVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBIVANE_ASAN 1
#endif
#endif
#ifdef ORBIVANE_ASAN
// From the sanitizer runtime's allocator interface (the header is clang's).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace
{

// Bytes the program has allocated and not freed. Under AddressSanitizer the
// C library's allocator is bypassed, so its own count is taken.
std::size_t heapInUse()
{
#ifdef ORBIVANE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Game minutes the soak runs: 30, or ORBIVANE_SOAK_MINUTES (the sanitizer
// build, several times slower, plays 10).
int soakMinutes()
{
    const char *text = std::getenv("ORBIVANE_SOAK_MINUTES");
    const int minutes = text ? std::atoi(text) : 30;
    return minutes >= 2 ? minutes : 2;
}

// The largest value of each quantity seen during one minute of game time.
struct Peaks {
    std::size_t nodes = 0, gui = 0, stars = 0, nebulae = 0, rocks = 0, shots = 0, sprays = 0, explosions = 0,
                sounds = 0, heap = 0, resident = 0;
};

struct Quantity {
    const char *name;
    std::size_t Peaks::*field;
    // Room for the randomness of one minute against another.
    double factor;
    std::size_t slack;
};

const Quantity quantities[] = {
    {"scene nodes", &Peaks::nodes, 1.2, 200},
    {"GUI elements", &Peaks::gui, 1.0, 0},
    {"stars", &Peaks::stars, 1.2, 100},
    {"nebulae", &Peaks::nebulae, 1.5, 3},
    {"rocks", &Peaks::rocks, 1.5, 20},
    {"shots", &Peaks::shots, 1.2, 8},
    {"hit sprays", &Peaks::sprays, 1.5, 20},
    {"explosions", &Peaks::explosions, 1.5, 6},
    // The explosions play in real time while the game is fast-forwarded, so
    // how many sound at once follows the machine's pace; the voices of one
    // effect never pass their cap, whatever the pace.
    {"explosion sounds", &Peaks::sounds, 0.0, SoundEffect::voiceCap},
    // A leak of 20 bytes a frame would just pass this in half an hour.
    {"heap bytes", &Peaks::heap, 1.0, 2u << 20},
#ifndef ORBIVANE_ASAN
    // AddressSanitizer holds freed memory back in its quarantine.
    {"resident bytes", &Peaks::resident, 1.0, 8u << 20},
#endif
};

} // namespace

class Soak : public GameTest
{
  protected:
    static constexpr irr::u32 framesPerMinute = 60 * 60;

    irr::u32 frameNumber = 0;
    irr::u32 now = 0;

    // What the script has done, to show that the run did what it claims.
    int gamesStarted = 0;
    int gamesQuit = 0;
    int shipsLost = 0;
    int rocksDestroyed = 0;
    int pairsFired = 0;
    irr::u32 menuSince = 0;
    irr::u32 quitDue = 0;
    // Nodes and GUI elements that are neither streamed nor effects, each time
    // the menu has been up for a second.
    std::vector<std::size_t> menuFixedNodes;
    std::vector<std::size_t> menuGui;

    std::vector<Peaks> minutes;

    void step()
    {
        ++frameNumber;
        // 60 frames a second in whole milliseconds: steps of 16 and 17.
        now = static_cast<irr::u32>(static_cast<unsigned long long>(frameNumber) * 1000 / 60);
        script();
        const irr::s32 livesBefore = game->ship ? game->ship->lives : 0;
        const irr::u32 shotBefore = game->lastShotTime;
        const irr::s32 scoreBefore = game->score;
        frame(now);
        if (game->ship && game->ship->lives < livesBefore)
            ++shipsLost;
        if (game->lastShotTime != shotBefore)
            ++pairsFired;
        if (game->score > scoreBefore)
            ++rocksDestroyed;
    }

    // The player: sweeps the ship from side to side under the mouse with the
    // fire key held, starts a game a second after the menu comes back, lets
    // a rock take each ship a while after its shield is gone, and ends every
    // fourth game with Escape.
    void script()
    {
        const double phase = frameNumber * 0.013;
        moveMouse(400 + static_cast<irr::s32>(300.0 * std::sin(phase)), 430);

        switch (game->gameState) {
        case 0:
            if (menuSince == 0)
                menuSince = now;
            if (receiver->IsKeyDown(irr::KEY_KEY_N)) {
                keyUp(irr::KEY_KEY_N);
            } else if (now - menuSince > 1000) {
                menuFixedNodes.push_back(fixedNodeCount());
                menuGui.push_back(guiElementCount());
                keyDown(irr::KEY_KEY_N);
                ++gamesStarted;
                quitDue = gamesStarted % 4 == 0 ? now + 6000 : 0;
            }
            break;
        case 1:
            menuSince = 0;
            if (receiver->IsKeyDown(irr::KEY_KEY_N))
                keyUp(irr::KEY_KEY_N);
            if (receiver->IsKeyDown(irr::KEY_ESCAPE)) {
                keyUp(irr::KEY_ESCAPE);
                ++gamesQuit;
            } else if (quitDue != 0 && now > quitDue && game->ship->lives > 0) {
                keyDown(irr::KEY_ESCAPE);
                quitDue = 0;
            } else if (game->ship->alive && !game->ship->shieldUp && now - game->ship->eventTime > 9000) {
                dropRockOnShip(now);
            }
            break;
        default:
            menuSince = 0;
            break;
        }
    }

    void record(Peaks &peaks) const
    {
        peaks.nodes = std::max(peaks.nodes, sceneNodeCount());
        peaks.gui = std::max(peaks.gui, guiElementCount());
        peaks.stars = std::max(peaks.stars, game->stars.size());
        peaks.nebulae = std::max(peaks.nebulae, game->nebulae.size());
        peaks.rocks = std::max(peaks.rocks, game->asteroids.size());
        peaks.shots = std::max(peaks.shots, game->bullets.size());
        peaks.sprays = std::max(peaks.sprays, game->hitSprays.size());
        peaks.explosions = std::max(peaks.explosions, game->explosions.size());
        peaks.sounds = std::max(peaks.sounds, game->sfx.explosionSources.size());
        peaks.heap = std::max(peaks.heap, heapInUse());
        peaks.resident = std::max(peaks.resident, residentBytes());
    }

    void printTable() const
    {
        std::printf(
            "minute  nodes  gui  stars  nebulae  rocks  shots  sprays  explosions  sounds  heap(KiB)  "
            "resident(KiB)\n");
        for (std::size_t m = 0; m < minutes.size(); ++m) {
            const Peaks &p = minutes[m];
            std::printf("%6zu  %5zu  %3zu  %5zu  %7zu  %5zu  %5zu  %6zu  %10zu  %6zu  %9zu  %13zu\n", m + 1,
                        p.nodes, p.gui, p.stars, p.nebulae, p.rocks, p.shots, p.sprays, p.explosions,
                        p.sounds, p.heap >> 10, p.resident >> 10);
        }
        std::printf("games %d (%d ended with Escape), ships lost %d, pairs fired %d, frames with a rock "
                    "destroyed %d\n",
                    gamesStarted, gamesQuit, shipsLost, pairsFired, rocksDestroyed);
        std::fflush(stdout);
    }
};

TEST_F(Soak, HalfAnHourOfPlayLevelsOff)
{
    startGame();
    keyDown(irr::KEY_KEY_Z);

    const int total = soakMinutes();
    for (int minute = 0; minute < total; ++minute) {
        Peaks peaks;
        for (irr::u32 i = 0; i < framesPerMinute; ++i) {
            step();
            ASSERT_TRUE(device->run()) << "the program was closed at frame " << frameNumber;
            if (i % 30 == 0)
                record(peaks);
        }
        minutes.push_back(peaks);
    }
    printTable();

    // The script really played: games, losses, quits, fire and hits.
    EXPECT_GE(gamesStarted, total * 4 / 3);
    EXPECT_GE(gamesQuit, total / 5);
    EXPECT_GE(shipsLost, total * 3);
    EXPECT_GE(pairsFired, total * 200);
    EXPECT_GE(rocksDestroyed, total * 10);

    for (std::size_t m = 0; m < minutes.size(); ++m)
        EXPECT_LE(minutes[m].sounds, SoundEffect::voiceCap) << "explosion sounds in minute " << m + 1;

    const Peaks &first = minutes.front();
    const Peaks &last = minutes.back();
    for (const Quantity &q : quantities) {
        const double bound = static_cast<double>(first.*q.field) * q.factor + static_cast<double>(q.slack);
        EXPECT_LE(static_cast<double>(last.*q.field), bound)
            << q.name << ": " << first.*q.field << " in minute 1, " << last.*q.field << " in minute "
            << total;
    }

    // At every menu, after the previous game's shots and effects have run
    // out, the same nodes and GUI elements are left: nothing piles up from
    // game to game.
    ASSERT_GE(menuFixedNodes.size(), 3u);
    for (std::size_t i = 2; i < menuFixedNodes.size(); ++i) {
        EXPECT_EQ(menuFixedNodes[i], menuFixedNodes[1]) << "menu " << i + 1;
        EXPECT_EQ(menuGui[i], menuGui[1]) << "menu " << i + 1;
    }
}
