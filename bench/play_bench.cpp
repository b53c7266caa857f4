// How each way to play treats two simple players, on the null device: seeded
// games of the real game at 60 frames a second, played by a script that holds
// fire in the middle and never moves ("camping") and by one that sweeps from
// side to side while firing ("sweeping"). Per mode and player it reports the
// median and range of the first ship's life and of the score it made, and
// writes them as a Markdown table (bench/RESULTS-play.md). Only the first
// ship counts: a later one comes at the field's origin, where no rock can
// touch a ship, and one that never moves lives for ever.
//
// Each game runs in a process of its own (the engine's handles are global),
// several at once. The players switch the background stream off with B as
// the game starts: stars and nebulae touch nothing, and drawing thousands of
// them would be most of the time spent.
#include "harness.h"

#include "game/GameMode.h"
#include "game/game_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr irr::u32 frameStep = 16;

enum class Player { camping, sweeping };

const char *playerName(Player p)
{
    return p == Player::camping ? "camping" : "sweeping";
}

const char *modeName(GameMode m)
{
    return m == GameMode::classic ? "Classic" : "Storm";
}

// Storm's two figures: how far paths reach to the side, which rocks split.
struct Figures {
    irr::f32 reach = storm::reach;
    int splitAbove = storm::splitAbove;
};

struct Options {
    int seeds = 20;
    int jobs = 4;
    irr::u32 longestGame = 900000; // ms of game time; a first ship still alive is counted to there
    Figures figures;
    // Other Storm figures to play beside them, for the comparison.
    std::vector<Figures> others;
    std::string out;
};

struct Result {
    double firstLife = 0.0; // seconds
    int score = 0;          // when the first ship was lost
    bool cut = false;
};

void key(MyEventReceiver &receiver, irr::EKEY_CODE code, bool down)
{
    irr::SEvent event{};
    event.EventType = irr::EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = code;
    event.KeyInput.PressedDown = down;
    receiver.OnEvent(event);
}

void moveMouse(MyEventReceiver &receiver, irr::s32 x, irr::s32 y)
{
    irr::SEvent event{};
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = irr::EMIE_MOUSE_MOVED;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    receiver.OnEvent(event);
}

// A game from the menu's start key to the loss of its first ship.
Result play(GameMode mode, Player player, unsigned seed, Figures figures, const Options &options)
{
    TempDir dir;
    dir.linkAssets();
    Settings settings;
    settings.windowWidth = 800;
    settings.windowHeight = 600;
    settings.windowed = 1;
    settings.write();
    // A full table of unbeatable scores: no name is asked for at the end.
    std::string table = "<highscores>\n";
    for (int i = 0; i < 10; ++i)
        table += "<entry name=\"best\" score=\"2000000000\" rocks=\"1\" date=\"2026-01-01\" />\n";
    dir.write("highscores.xml", table + "</highscores>\n");

    std::srand(seed);
    MyEventReceiver receiver;
    FrameClock clock;
    GameSession session(createNullDevice(&receiver), &receiver, settings, clock);
    Overlord &game = session.game();
    game.stormReach = figures.reach;
    game.stormSplitAbove = figures.splitAbove;

    irr::u32 now = 1000;
    auto frame = [&] {
        now += frameStep;
        device->getTimer()->setTime(now);
        device->run();
        runFrame(game, clock);
    };
    frame();
    const irr::EKEY_CODE start = mode == GameMode::storm ? irr::KEY_KEY_S : irr::KEY_KEY_N;
    key(receiver, start, true);
    key(receiver, irr::KEY_KEY_B, true);
    frame();
    key(receiver, start, false);
    key(receiver, irr::KEY_KEY_B, false);
    const irr::u32 began = now;
    // A new ship puts the pointer low in the middle of the window, and so
    // itself at (0, 50) of the field, where it stays for a player who never moves.
    moveMouse(receiver, 400, 540);
    key(receiver, irr::KEY_KEY_Z, true);

    Result result;
    bool goingLeft = true;
    while (game.gameState == gamestate::playing && game.ship->lives == 2) {
        if (now - began > options.longestGame) {
            result.cut = true;
            break;
        }
        if (player == Player::sweeping) {
            const irr::f32 x = game.ship->getPosition().X;
            if (goingLeft && x <= game.fieldMinX)
                goingLeft = false;
            else if (!goingLeft && x >= game.fieldMaxX)
                goingLeft = true;
            key(receiver, irr::KEY_KEY_A, goingLeft);
            key(receiver, irr::KEY_KEY_D, !goingLeft);
        }
        frame();
    }
    result.firstLife = (now - began) / 1000.0;
    result.score = game.score;
    return result;
}

struct Job {
    GameMode mode;
    Player player;
    unsigned seed;
    Figures figures;
    Result result;
};

// Plays every job, options.jobs games at once, each in a child process that
// hands its result back through a pipe.
void playAll(std::vector<Job> &jobs, const Options &options)
{
    struct Running {
        pid_t pid;
        int pipe;
        std::size_t job;
    };
    std::vector<Running> running;
    std::size_t next = 0;
    auto collect = [&](std::size_t which) {
        Running r = running[which];
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(which));
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = ::read(r.pipe, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        ::close(r.pipe);
        int status = 0;
        ::waitpid(r.pid, &status, 0);
        Job &job = jobs[r.job];
        std::istringstream in(text);
        int cut = 0;
        if (!(in >> job.result.firstLife >> job.result.score >> cut) || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "play_bench: the game of seed %u (%s, %s) did not finish\n", job.seed,
                         modeName(job.mode), playerName(job.player));
            std::exit(1);
        }
        job.result.cut = cut != 0;
    };
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < options.jobs) {
            int ends[2];
            if (::pipe(ends) != 0) {
                std::perror("play_bench: pipe");
                std::exit(1);
            }
            const pid_t pid = ::fork();
            if (pid < 0) {
                std::perror("play_bench: fork");
                std::exit(1);
            }
            if (pid == 0) {
                ::close(ends[0]);
                const Job &job = jobs[next];
                const Result r = play(job.mode, job.player, job.seed, job.figures, options);
                const std::string line = std::to_string(r.firstLife) + " " + std::to_string(r.score) + " " +
                                         (r.cut ? "1" : "0") + "\n";
                const bool written =
                    ::write(ends[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
                ::_exit(written ? 0 : 1);
            }
            ::close(ends[1]);
            running.push_back({pid, ends[0], next++});
        }
        // The oldest first: results come back in about the order they began.
        collect(0);
    }
}

template <typename T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string seconds(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        const char *value = argv[++i];
        if (arg == "--seeds")
            options.seeds = std::atoi(value);
        else if (arg == "--jobs")
            options.jobs = std::atoi(value);
        else if (arg == "--longest")
            options.longestGame = static_cast<irr::u32>(std::atof(value) * 1000.0);
        else if (arg == "--reach")
            options.figures.reach = static_cast<irr::f32>(std::atof(value));
        else if (arg == "--split-above")
            options.figures.splitAbove = std::atoi(value);
        else if (arg == "--try") {
            // REACH:SPLIT,REACH:SPLIT,...
            std::istringstream list(value);
            for (std::string pair; std::getline(list, pair, ',');) {
                const std::size_t colon = pair.find(':');
                if (colon == std::string::npos)
                    return false;
                options.others.push_back({static_cast<irr::f32>(std::atof(pair.substr(0, colon).c_str())),
                                          std::atoi(pair.c_str() + colon + 1)});
            }
        } else if (arg == "--out")
            options.out = value;
        else
            return false;
    }
    return options.seeds > 0 && options.jobs > 0 && options.longestGame > 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Sound mixed in real time and heard by nobody.
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: play_bench [--seeds N] [--jobs N] [--longest SECONDS] [--reach SHARE] "
                             "[--split-above SIZE] [--try REACH:SIZE,...] [--out FILE]\n");
        return 2;
    }

    std::vector<Job> jobs;
    auto addJobs = [&](GameMode mode, Figures figures) {
        for (Player player : {Player::camping, Player::sweeping})
            for (int seed = 1; seed <= options.seeds; ++seed)
                jobs.push_back({mode, player, static_cast<unsigned>(seed), figures, {}});
    };
    addJobs(GameMode::classic, options.figures);
    addJobs(GameMode::storm, options.figures);
    for (const Figures &other : options.others)
        addJobs(GameMode::storm, other);
    playAll(jobs, options);

    int cut = 0;
    const auto describe = [](const Figures &f) {
        char text[64];
        std::snprintf(text, sizeof text, "%.0f %%, above %d", f.reach * 100.0f, f.splitAbove);
        return std::string(text);
    };
    // One row per player of the games from..to (a mode at one set of figures).
    auto rows = [&](std::ostringstream &table, std::size_t from, const std::string &lead) {
        for (std::size_t p = 0; p < 2; ++p) {
            const std::size_t first = from + p * static_cast<std::size_t>(options.seeds);
            std::vector<double> lives;
            std::vector<int> scores;
            for (std::size_t i = first; i < first + static_cast<std::size_t>(options.seeds); ++i) {
                lives.push_back(jobs[i].result.firstLife);
                scores.push_back(jobs[i].result.score);
                cut += jobs[i].result.cut ? 1 : 0;
            }
            const auto life = std::minmax_element(lives.begin(), lives.end());
            const auto score = std::minmax_element(scores.begin(), scores.end());
            table << "| " << lead << " | " << playerName(jobs[first].player) << " | "
                  << seconds(median(lives)) << " | " << seconds(*life.first) << " – " << seconds(*life.second)
                  << " | " << median(scores) << " | " << *score.first << " – " << *score.second << " |\n";
        }
    };
    const std::size_t perSet = 2 * static_cast<std::size_t>(options.seeds);
    std::ostringstream table;
    table << "| mode | player | first ship's life, median | range | score, median | range |\n"
          << "|---|---|---|---|---|---|\n";
    rows(table, 0, "Classic");
    rows(table, perSet, "Storm");
    std::ostringstream tried;
    if (!options.others.empty()) {
        tried << "| Storm: reach, split | player | first ship's life, median | range | score, median | range "
                 "|\n"
              << "|---|---|---|---|---|---|\n";
        rows(tried, perSet, describe(options.figures) + " (chosen)");
        for (std::size_t k = 0; k < options.others.size(); ++k)
            rows(tried, (2 + k) * perSet, describe(options.others[k]));
    }
    std::cout << table.str() << "\n" << tried.str();
    std::printf(
        "Storm: reach %s; %d seeds per mode and player%s\n", describe(options.figures).c_str(), options.seeds,
        cut ? (", " + std::to_string(cut) + " first ships still alive at the time limit").c_str() : "");
    if (!options.out.empty()) {
        std::ofstream out(options.out);
        char figures[200];
        std::snprintf(figures, sizeof figures,
                      "Storm's figures: paths end up to %.0f %% of the field's width to the side of their "
                      "start; rocks of a size draw above %d (of 0 to 1999) split in two when shot.",
                      options.figures.reach * 100.0f, options.figures.splitAbove);
        out << "# How the two ways to play treat two simple players\n\n"
            << "`build/bench/play_bench --out bench/RESULTS-play.md` plays seeded games of the real game on "
               "the null device, 60 frames a second, to the loss of their first ship: "
            << options.seeds
            << " seeds per mode and player, the same seeds for each. \"camping\" holds fire and never "
               "moves from where the game puts the ship, the bottom middle of the field at (0, 50); "
               "\"sweeping\" holds fire and steers with the keys from one side of the field to the other "
               "and back. Both switch the background off with B as the game starts (stars and nebulae "
               "touch nothing). The first ship's life runs from the start of the game to its loss, its "
               "4.5 s shield included; the score is the one at that loss. Later ships are left out: the "
               "game puts the pointer where it already is, which places no later ship, so it comes at the "
               "field's origin, where no rock touches a ship, and one that never moves lives there for "
               "ever.\n\n"
            << figures << "\n\n"
            << table.str();
        if (!options.others.empty())
            out << "\nStorm with other figures (reach as a share of the field's width, the size draw above "
                   "which rocks split; 1999 splits none), the same seeds:\n\n"
                << tried.str();
        if (!out) {
            std::fprintf(stderr, "play_bench: %s cannot be written\n", options.out.c_str());
            return 1;
        }
    }
    return 0;
}
