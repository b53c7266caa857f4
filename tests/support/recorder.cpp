// orbivane-recorder SECONDS: a game played on the null device in the working
// folder by a scripted player (fire held, stepping aside from the rock
// nearest above the ship), ended with Escape after SECONDS of game time if
// it lasts that long, and entered in the table under the name "Replay", as
// the game enters a score: highscores.xml and its replay beside it. Prints
// "score ROCKS-DESTROYED LENGTH-MS" of the game as the game claims it. The
// window tests watch its replay in a real window.

#include "game/Overlord.h"
#include "shell/Settings.h"

#include "null_game.h"

#include <irrlicht.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

int main(int argc, char **argv)
{
    const long seconds = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (seconds < 1 || seconds > 3600) {
        std::fprintf(stderr, "usage: orbivane-recorder SECONDS\n");
        return 2;
    }
    std::srand(2027);
    Settings settings;
    settings.windowWidth = 800;
    settings.windowHeight = 600;
    std::unique_ptr<NullGame> played;
    try {
        played = std::make_unique<NullGame>(settings, 1000);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "orbivane-recorder: %s\n", e.what());
        return 1;
    }
    NullGame &play = *played;
    Overlord &game = play.game;
    play.frame(16);
    play.press(irr::KEY_KEY_N, 16);
    play.key(irr::KEY_KEY_Z, true);
    const irr::u32 began = play.now;
    bool left = false, right = false;
    while (game.gameState == gamestate::playing) {
        if (play.now - began >= static_cast<irr::u32>(seconds) * 1000u) {
            play.press(irr::KEY_ESCAPE, 16);
            play.frame(16);
            break;
        }
        const irr::core::vector3df at = game.ship->getPosition();
        irr::f32 nearest = 1e9f;
        for (Asteroid &rock : game.asteroids) {
            const irr::core::vector3df p = rock.getPosition();
            if (p.Y > at.Y && p.Y - at.Y < 350.0f && std::fabs(p.X - at.X) < std::fabs(nearest))
                nearest = p.X - at.X;
        }
        const bool goLeft = nearest >= 0.0f && nearest < 140.0f && at.X > game.fieldMinX + 40.0f;
        const bool goRight = !goLeft && nearest > -140.0f && nearest < 1e8f;
        if (goLeft != left)
            play.key(irr::KEY_KEY_A, left = goLeft);
        if (goRight != right)
            play.key(irr::KEY_KEY_D, right = goRight);
        play.frame((play.now - began) % 3 == 0 ? 17 : 16);
    }
    play.key(irr::KEY_KEY_Z, false);
    if (!game.pendingEntry.enteringName) {
        std::fprintf(stderr, "orbivane-recorder: the game's score %d does not enter the table\n",
                     game.gameResult.finalScore);
        return 1;
    }
    // The name typed over the offered one, then Enter.
    for (const char c : {'R', 'e', 'p', 'l', 'a', 'y'}) {
        play.key(irr::KEY_KEY_A, true, static_cast<wchar_t>(c));
        play.frame(16);
        play.key(irr::KEY_KEY_A, false);
    }
    play.press(irr::KEY_RETURN, 16);
    play.frame(16);
    if (game.pendingEntry.enteringName || game.scoreTables.of(game.modeState.mode).entries().empty() ||
        game.scoreTables.of(game.modeState.mode).entries()[0].replay.empty()) {
        std::fprintf(stderr, "orbivane-recorder: the score was not entered with its replay\n");
        return 1;
    }
    std::printf("%d %d %u\n", game.gameResult.finalScore, game.gameResult.finalRocks, game.recorder.length());
    return 0;
}
