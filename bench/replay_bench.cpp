// replay_bench [--out FILE]: how large a game's replay is and how fast
// --verify re-runs it. Classic games of 60 frames a second are played on the
// null device by two scripted players and cut at five minutes of game time
// with Escape (a game that ends sooner is played again from the next seed):
// "steady" holds fire where the game puts the ship, as play_bench's camping
// player; "restless" does the same with the mouse moved by a pixel in every
// frame, which steers the ship each time: the most a replay has to hold. Each game's replay is then verified
// as
// --verify does it, and timed on the wall clock.

#include "harness.h"
#include "null_game.h"

#include "shell/verify.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

const irr::u32 fiveMinutes = 300000;

struct Played {
    std::string replay;
    irr::u32 length = 0;
    int score = 0;
    unsigned seed = 0;
};

// One game from seed: its replay when it lasted the five minutes, else empty.
Played play(unsigned seed, bool restless)
{
    WorkFolder dir;
    dir.linkGameFiles();
    const Settings settings = windowedSettings();
    std::srand(seed);
    Played played;
    played.seed = seed;
    {
        NullGame play(settings, 1000);
        const Overlord &game = play.game;
        play.frame(16);
        play.press(irr::KEY_KEY_N, 16);
        play.key(irr::KEY_KEY_Z, true);
        const irr::u32 began = play.now;
        // A new ship puts the pointer low in the middle of the window.
        moveMouse(play.receiver, 400, 540);
        while (game.gameState == gamestate::playing) {
            const irr::u32 t = play.now - began;
            if (t >= fiveMinutes) {
                play.press(irr::KEY_ESCAPE, 16);
                play.frame(16);
                break;
            }
            if (restless)
                moveMouse(play.receiver, 400 + static_cast<irr::s32>(t / 16 % 2), 540);
            play.frame(t % 3 == 0 ? 17 : 16);
        }
        played.length = game.recorder.length();
        played.score = game.gameResult.finalScore;
        if (played.length >= fiveMinutes)
            played.replay = game.recorder.finished();
    }
    return played;
}

} // namespace

int main(int argc, char **argv)
{
    std::string out;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--out")
            out = argv[i + 1];
    std::ostringstream text;
    text
        << "# Replays: size and --verify's speed\n\n"
           "`build/bench/replay_bench --out bench/RESULTS-replay.md` plays Classic games at 60 frames a "
           "second "
           "on the null device and cuts each at five minutes of game time with Escape (a game lost sooner is "
           "played again from the next seed). \"steady\" holds fire where the game puts the ship "
           "(play_bench's "
           "camping player); \"restless\" also moves the mouse by a pixel in every frame, which steers the "
           "ship "
           "each time: the most a replay holds. Each replay is then verified as `orbivane --verify` does it, "
           "in a folder with the game's data, timed on the wall clock on one core (the processor is named "
           "below the table).\n\n"
           "| player | seed | length | score | replay | per minute | --verify | faster than the game |\n"
           "|---|---|---|---|---|---|---|---|\n";
    for (const bool restless : {false, true}) {
        Played played;
        for (unsigned seed = 1; seed <= 80 && played.replay.empty(); ++seed)
            played = play(seed, restless);
        if (played.replay.empty()) {
            text << "| " << (restless ? "restless" : "steady")
                 << " | - | no game of five minutes in 80 seeds |\n";
            continue;
        }
        WorkFolder dir;
        dir.linkGameFiles();
        dir.write("game.orbr", played.replay);
        std::string line;
        const auto started = std::chrono::steady_clock::now();
        const int status = verifyReplay((dir.path() / "game.orbr").string(), line);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        char row[512];
        std::snprintf(row, sizeof row,
                      "| %s | %u | %.1f s | %d | %.1f KB | %.1f KB | %.2f s (%s) | %.0f x |\n",
                      restless ? "restless" : "steady", played.seed, played.length / 1000.0, played.score,
                      static_cast<double>(played.replay.size()) / 1024.0,
                      static_cast<double>(played.replay.size()) / 1024.0 / (played.length / 60000.0), seconds,
                      status == 0 ? "matches" : "DOES NOT MATCH", played.length / 1000.0 / seconds);
        text << row;
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::ifstream cpu("/proc/cpuinfo");
    for (std::string line; std::getline(cpu, line);)
        if (line.rfind("model name", 0) == 0) {
            text << "\nProcessor: " << line.substr(line.find(':') + 2) << ", shared with other builds.\n";
            break;
        }
    std::fputs(text.str().c_str(), stdout);
    if (!out.empty())
        std::ofstream(out) << text.str();
    return 0;
}
