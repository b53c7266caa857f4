// How each way to play treats three scripted players, on the null device:
// seeded whole games of the real game at 60 frames a second (16 ms each).
//
// - camping: holds fire from where the game puts the ship and never moves;
// - competent: sees each rock as it was about 200 ms ago, and only once it
//   was on the screen, carries it on in a straight line, keeps a margin and
//   plans about 0.8 s ahead;
// - perfect: sees each rock's exact future path, keeps a 1-unit margin and
//   plans about 1.5 s ahead.
//
// Both dodgers search the same grid of moves at the ship's own key speed
// (8.8 units a frame, diagonals too) for the one that keeps the ship clear
// longest by the game's own rule (in Storm: the boxes and then the models'
// outlines, each kept the margin apart), staying put when that is safe,
// carry the first step of it out whole, then plan again. They steer with the
// keys and always fire.
//
// Per mode and player it reports the first ship's life, the whole game's
// length and score, and for every ship lost the age of the rock that hit it
// and whether it was a split piece; with --out, as bench/RESULTS-play.md.
//
// Each game runs in a process of its own (the engine's handles are global),
// several at once. The players switch the background stream off with B as
// the game starts: stars and nebulae touch nothing, and drawing thousands of
// them would be most of the time spent.
#include "harness.h"
#include "null_game.h"
#include "rock_predictors.h"

#include "game/game_state.h"
#include "game/modes.h"
#include "game/storm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

enum class Player { camping, competent, perfect };
const Player players[] = {Player::camping, Player::competent, Player::perfect};

const char *playerName(Player p)
{
    switch (p) {
    case Player::camping:
        return "camping";
    case Player::competent:
        return "competent dodger";
    case Player::perfect:
        return "perfect dodger";
    }
    return "";
}

const char *modeName(std::size_t m)
{
    return gameModes[m].caption;
}

// Storm's figures, which the benchmark can set to try others.
using Figures = storm::Figures;

struct Options {
    int seeds = 60;
    int jobs = 6;
    irr::u32 longestGame = 600000; // ms of game time; a game still going is cut there
    Figures figures;
    std::string out;
    bool everyMode = true; // false: Storm alone (--storm-only)
};

struct Loss {
    double rockAge = 0.0; // seconds
    bool piece = false;
};

struct Result {
    double firstLife = 0.0;  // seconds
    double gameLength = 0.0; // seconds
    int score = 0;
    bool cut = false;
    std::vector<Loss> losses;
};

// The ship's key step, as the player update makes it (one axis each).
irr::f32 stepAxis(irr::f32 p, int dir, irr::f32 low, irr::f32 high, irr::f32 step, irr::f32 reach)
{
    if (dir > 0 && !(p > high))
        return std::min(p + step, high + reach);
    if (dir < 0 && !(p < low))
        return std::max(p - step, low - reach);
    return p;
}

// A dodging player: what it sees of the rocks, and how it searches its moves.
struct Dodger {
    bool exact;
    irr::u32 delayFrames; // how old its view of the rocks is
    irr::f32 margin;      // units kept clear around the boxes
    int horizon;          // frames planned ahead
    int stepFrames;       // frames a planned step is held

    int dx = 0, dy = 0;
    int framesLeft = 0;
};

Dodger makeDodger(Player p)
{
    if (p == Player::perfect)
        return {true, 0, 1.0f, 94, 6};
    return {false, 12, 6.0f, 50, 6};
}

// A rock's foreseen boxes over the plan's frames.
struct Foreseen {
    std::vector<irr::core::vector3df> at; // at[j]: at the hit test j + 1 frames on
    irr::f32 half;                        // half the box side plus the ship's and the margin
    const Outline *outline;               // where the game tests outlines too; else null
};

// Whether two outlines about a and b come within `margin` of each other: no
// edge normal of either parts them by more.
bool outlinesNear(const Outline &first, const irr::core::vector3df &a, const Outline &second,
                  const irr::core::vector3df &b, irr::f32 margin)
{
    const auto parted = [margin](const Outline &edges, irr::core::vector2df shift, const Outline &other,
                                 irr::core::vector2df otherShift) {
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const irr::core::vector2df from = edges[i] + shift, to = edges[(i + 1) % edges.size()] + shift;
            irr::core::vector2df normal(to.Y - from.Y, from.X - to.X);
            const irr::f32 length = normal.getLength();
            if (length <= 0.0f)
                continue;
            normal /= length;
            const irr::f32 limit = normal.dotProduct(from) + margin;
            bool beyond = true;
            for (const irr::core::vector2df &p : other)
                if (normal.dotProduct(p + otherShift) <= limit) {
                    beyond = false;
                    break;
                }
            if (beyond)
                return true;
        }
        return false;
    };
    const irr::core::vector2df at(a.X, a.Y), bt(b.X, b.Y);
    return !parted(first, at, second, bt) && !parted(second, bt, first, at);
}

class Planner
{
  public:
    Planner(Overlord &game, Dodger &dodger) : game_(game), d_(dodger) {}

    void plan(irr::u32 lastDrawn)
    {
        foresee(lastDrawn);
        const irr::core::vector3df from = game_.ship->getPosition();
        struct Choice {
            int survive, length, dx, dy;
            irr::f32 fromHome;
        };
        Choice best{-1, 0, 0, 0, 0.0f};
        const int stay = survive(from, 0, 0, 0);
        if (stay >= d_.horizon) {
            set(0, 0);
            return;
        }
        best = {stay, 0, 0, 0, distanceHome(from)};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0)
                    continue;
                for (int length = d_.stepFrames; length <= d_.horizon; length += d_.stepFrames) {
                    irr::core::vector3df end;
                    const int s = survive(from, dx, dy, length, &end);
                    const Choice c{s, length, dx, dy, distanceHome(end)};
                    const bool better =
                        c.survive > best.survive ||
                        (c.survive == best.survive &&
                         (c.length < best.length || (c.length == best.length && c.fromHome < best.fromHome)));
                    if (better)
                        best = c;
                    if (s >= d_.horizon)
                        break; // longer holds of this move only wander further
                }
            }
        set(best.dx, best.dy);
    }

  private:
    void set(int dx, int dy)
    {
        d_.dx = dx;
        d_.dy = dy;
        d_.framesLeft = d_.stepFrames;
    }

    irr::f32 distanceHome(const irr::core::vector3df &p) const
    {
        return std::fabs(p.X) + std::fabs(p.Y - 50.0f);
    }

    bool inView(const irr::core::vector3df &p) const
    {
        irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
        const irr::core::position2d<irr::s32> s =
            smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(p, camera);
        return s.X >= 0 && s.Y >= 0 && s.X < game_.screenWidth && s.Y < game_.screenHeight;
    }

    void foresee(irr::u32 lastDrawn)
    {
        rocks_.clear();
        const bool storm = game_.modeState.mode == stormMode;
        shipOutline_ = &game_.ship->outline();
        const PlayerShip &ship = *game_.ship;
        const irr::f32 shipHalf = ship.width / 2.0f;
        for (Asteroid &rock : game_.asteroids) {
            if (rock.destroyed)
                continue;
            Foreseen f;
            f.half = rock.width / 2.0f + shipHalf + d_.margin;
            // The game's own rule: in Storm an unshielded ship is lost where the outlines meet.
            f.outline =
                storm && !rock.outline().empty() && !shipOutline_->empty() ? &rock.outline() : nullptr;
            f.at.resize(static_cast<std::size_t>(d_.horizon));
            const irr::u32 end = rock.startTime + rock.duration;
            if (d_.exact) {
                ExactRockPath path(rock);
                if (!path.known())
                    continue;
                for (int j = 0; j < d_.horizon; ++j) {
                    const irr::u32 t = lastDrawn + static_cast<irr::u32>(j + 1) * frameStep;
                    f.at[static_cast<std::size_t>(j)] =
                        t - rock.startTime > rock.duration ? far() : path.at(t);
                }
            } else {
                const SeenRock seen = seeRock(rock, lastDrawn, frameStep, d_.delayFrames,
                                              [this](const irr::core::vector3df &p) { return inView(p); });
                if (!seen.seen)
                    continue;
                for (int j = 0; j < d_.horizon; ++j) {
                    const irr::u32 t = lastDrawn + static_cast<irr::u32>(j + 1) * frameStep;
                    f.at[static_cast<std::size_t>(j)] = t > end ? far() : seen.atTime(t);
                }
            }
            rocks_.push_back(std::move(f));
        }
    }

    static irr::core::vector3df far() { return irr::core::vector3df(0.0f, -100000.0f, 0.0f); }

    // Frames the ship stays clear holding (dx, dy) for `length` frames, then
    // standing; the whole horizon when it never touches a foreseen box.
    int survive(irr::core::vector3df p, int dx, int dy, int length, irr::core::vector3df *end = nullptr) const
    {
        const irr::f32 step = static_cast<irr::f32>(frameStep) / 1000.0f * game_.shipSpeed;
        const irr::f32 reach = 0.05f * game_.shipSpeed;
        for (int j = 0; j < d_.horizon; ++j) {
            if (j < length) {
                p.X = stepAxis(p.X, dx, game_.fieldMinX, game_.fieldMaxX, step, reach);
                p.Y = stepAxis(p.Y, dy, game_.fieldMinY, game_.fieldMaxY, step, reach);
            }
            for (const Foreseen &f : rocks_) {
                const irr::core::vector3df &r = f.at[static_cast<std::size_t>(j)];
                if (std::fabs(r.X - p.X) <= f.half && std::fabs(r.Y - p.Y) <= f.half &&
                    (!f.outline || outlinesNear(*shipOutline_, p, *f.outline, r, d_.margin))) {
                    if (end)
                        *end = p;
                    return j;
                }
            }
        }
        if (end)
            *end = p;
        return d_.horizon;
    }

    Overlord &game_;
    Dodger &d_;
    std::vector<Foreseen> rocks_;
    const Outline *shipOutline_ = nullptr;
};

// The rock that meets the ship in the next hit test, if one does: the first
// in the list, as the game tests them.
const Asteroid *rockOnShip(Overlord &game)
{
    PlayerShip &ship = *game.ship;
    if (!ship.alive || ship.shieldUp)
        return nullptr;
    const SweptBox shipBox = placedBox(ship.getPosition(), ship.width, ship.height);
    for (Asteroid &rock : game.asteroids)
        if (!rock.destroyed && game.ShipContact(rock, shipBox))
            return &rock;
    return nullptr;
}

// A whole game from the menu's start key to its end.
Result play(std::size_t mode, Player player, unsigned seed, Figures figures, const Options &options)
{
    WorkFolder dir;
    dir.linkGameFiles();
    const Settings settings = windowedSettings();
    // A full table of unbeatable scores: no name is asked for at the end.
    std::string table = "<highscores>\n";
    for (int i = 0; i < 10; ++i)
        table += "<entry name=\"best\" score=\"2000000000\" rocks=\"1\" date=\"2026-01-01\" />\n";
    dir.write("highscores.xml", table + "</highscores>\n");

    std::srand(seed);
    NullGame play(settings, 1000);
    Overlord &game = play.game;
    MyEventReceiver &receiver = play.receiver;
    game.modeState.stormFigures = figures;

    const irr::u32 &now = play.now;
    auto frame = [&] { play.frame(frameStep); };
    frame();
    const irr::EKEY_CODE start = gameModes[mode].keys[0];
    sendKey(receiver, start, true);
    sendKey(receiver, irr::KEY_KEY_B, true);
    frame();
    sendKey(receiver, start, false);
    sendKey(receiver, irr::KEY_KEY_B, false);
    const irr::u32 began = now;
    sendKey(receiver, irr::KEY_KEY_Z, true);

    Result result;
    Dodger dodger = makeDodger(player);
    Planner planner(game, dodger);
    int heldX = 0, heldY = 0;
    auto hold = [&](int dx, int dy) {
        if (dx != heldX) {
            sendKey(receiver, irr::KEY_KEY_A, dx < 0);
            sendKey(receiver, irr::KEY_KEY_D, dx > 0);
            heldX = dx;
        }
        if (dy != heldY) {
            sendKey(receiver, irr::KEY_KEY_S, dy < 0);
            sendKey(receiver, irr::KEY_KEY_W, dy > 0);
            heldY = dy;
        }
    };
    bool firstLost = false;
    while (game.gameState == gamestate::playing) {
        if (now - began >= options.longestGame) {
            result.cut = true;
            break;
        }
        if (player != Player::camping) {
            if (game.ship->alive) {
                if (dodger.framesLeft == 0)
                    planner.plan(now);
                --dodger.framesLeft;
                hold(dodger.dx, dodger.dy);
            } else {
                dodger.framesLeft = 0;
                hold(0, 0);
            }
        }
        const Asteroid *hitter = rockOnShip(game);
        Loss loss;
        if (hitter) {
            loss.rockAge = (now + frameStep - hitter->startTime) / 1000.0;
            loss.piece = hitter->piece;
        }
        const irr::s32 lives = game.ship->lives;
        frame();
        if (game.ship->lives < lives) {
            result.losses.push_back(loss);
            if (!firstLost) {
                firstLost = true;
                result.firstLife = (now - began) / 1000.0;
            }
        }
    }
    result.gameLength = (now - began) / 1000.0;
    if (!firstLost)
        result.firstLife = result.gameLength;
    result.score = result.cut ? game.score : game.gameResult.finalScore;
    return result;
}

std::string encode(const Result &r)
{
    std::ostringstream out;
    out << r.firstLife << ' ' << r.gameLength << ' ' << r.score << ' ' << (r.cut ? 1 : 0) << ' '
        << r.losses.size();
    for (const Loss &l : r.losses)
        out << ' ' << l.rockAge << ' ' << (l.piece ? 1 : 0);
    out << '\n';
    return out.str();
}

bool decode(const std::string &text, Result &r)
{
    std::istringstream in(text);
    int cut = 0;
    std::size_t n = 0;
    if (!(in >> r.firstLife >> r.gameLength >> r.score >> cut >> n))
        return false;
    r.cut = cut != 0;
    for (std::size_t i = 0; i < n; ++i) {
        Loss l;
        int piece = 0;
        if (!(in >> l.rockAge >> piece))
            return false;
        l.piece = piece != 0;
        r.losses.push_back(l);
    }
    return true;
}

struct Job {
    std::size_t mode;
    Player player;
    unsigned seed;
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
        if (!decode(text, job.result) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "play_bench: the game of seed %u (%s, %s) did not finish\n", job.seed,
                         modeName(job.mode), playerName(job.player));
            std::exit(1);
        }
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
                const std::string line =
                    encode(play(job.mode, job.player, job.seed, options.figures, options));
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

// The value below which a share q of the sorted values lies (linear between neighbours).
double quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const std::size_t i = static_cast<std::size_t>(at);
    const double f = at - static_cast<double>(i);
    return i + 1 < v.size() ? v[i] * (1.0 - f) + v[i + 1] * f : v[i];
}

std::string spread(const std::vector<double> &v, bool inSeconds)
{
    char text[96];
    if (inSeconds)
        std::snprintf(text, sizeof text, "%.1f s (%.1f – %.1f)", quantile(v, 0.5), quantile(v, 0.25),
                      quantile(v, 0.75));
    else
        std::snprintf(text, sizeof text, "%.0f (%.0f – %.0f)", quantile(v, 0.5), quantile(v, 0.25),
                      quantile(v, 0.75));
    return text;
}

// One mode and player's games, summed up.
struct Summary {
    std::size_t mode;
    Player player;
    std::vector<double> firstLives, lengths, scores, lossAges;
    int cut = 0, losses = 0, young = 0, pieces = 0, youngPieces = 0;
};

Summary summarise(const std::vector<Job> &jobs, std::size_t mode, Player player)
{
    Summary s{mode, player, {}, {}, {}, {}};
    for (const Job &job : jobs) {
        if (job.mode != mode || job.player != player)
            continue;
        s.firstLives.push_back(job.result.firstLife);
        s.lengths.push_back(job.result.gameLength);
        s.scores.push_back(job.result.score);
        s.cut += job.result.cut ? 1 : 0;
        for (const Loss &l : job.result.losses) {
            ++s.losses;
            s.lossAges.push_back(l.rockAge);
            const bool young = l.rockAge < 0.5;
            s.young += young ? 1 : 0;
            s.pieces += l.piece ? 1 : 0;
            s.youngPieces += young && l.piece ? 1 : 0;
        }
    }
    return s;
}

std::string share(int part, int whole)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d of %d (%.0f %%)", part, whole, whole ? 100.0 * part / whole : 0.0);
    return text;
}

std::string tables(const std::vector<Summary> &summaries)
{
    std::ostringstream out;
    out << "| mode | player | first ship's life | whole game | score | games cut at the limit |\n"
        << "|---|---|---|---|---|---|\n";
    for (const Summary &s : summaries)
        out << "| " << modeName(s.mode) << " | " << playerName(s.player) << " | "
            << spread(s.firstLives, true) << " | " << spread(s.lengths, true) << " | "
            << spread(s.scores, false) << " | " << s.cut << " |\n";
    out << "\nThe ships lost, by the rock that hit them (its age since it appeared, and whether it was one "
           "of "
           "the pieces of a split rock):\n\n"
        << "| mode | player | ships lost | rock's age | to a rock under 0.5 s old | to a split piece | to a "
           "piece under 0.5 s old |\n"
        << "|---|---|---|---|---|---|---|\n";
    for (const Summary &s : summaries)
        out << "| " << modeName(s.mode) << " | " << playerName(s.player) << " | " << s.losses << " | "
            << (s.lossAges.empty() ? std::string("–") : spread(s.lossAges, true)) << " | "
            << share(s.young, s.losses) << " | " << share(s.pieces, s.losses) << " | "
            << share(s.youngPieces, s.losses) << " |\n";
    return out.str();
}

bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--storm-only") {
            options.everyMode = false;
            continue;
        }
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
        else if (arg == "--pace")
            options.figures.pace = static_cast<irr::f32>(std::atof(value));
        else if (arg == "--shortest")
            options.figures.shortestFlight = static_cast<unsigned>(std::atoi(value));
        else if (arg == "--clearance")
            options.figures.splitClearance = static_cast<irr::f32>(std::atof(value));
        else if (arg == "--out")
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
        std::fprintf(stderr, "usage: play_bench [--seeds N] [--jobs N] [--longest SECONDS] [--storm-only] "
                             "[--reach SHARE] [--split-above SIZE] [--pace TIMES] [--shortest MS] "
                             "[--clearance UNITS] [--out FILE]\n");
        return 2;
    }

    std::vector<Job> jobs;
    std::vector<std::size_t> modes;
    for (std::size_t mode = 0; mode < gameModes.size(); ++mode)
        if (options.everyMode || mode == stormMode)
            modes.push_back(mode);
    for (std::size_t mode : modes)
        for (Player player : players)
            for (int seed = 1; seed <= options.seeds; ++seed)
                jobs.push_back({mode, player, static_cast<unsigned>(seed), {}});
    playAll(jobs, options);

    std::vector<Summary> summaries;
    for (std::size_t mode : modes)
        for (Player player : players)
            summaries.push_back(summarise(jobs, mode, player));
    const std::string text = tables(summaries);
    std::cout << text;
    char figures[480];
    const Figures &f = options.figures;
    std::snprintf(
        figures, sizeof figures,
        "Storm's figures: rocks %.2f times as far apart as in Classic, flights of %.1f to 15 s, paths "
        "ending up to %.0f %% of the field's width to the side of their start; rocks of a size draw "
        "above %d (of 0 to 1999) split in two when shot, unless within %.0f units of the ship.",
        static_cast<double>(f.pace), f.shortestFlight / 1000.0, static_cast<double>(f.reach * 100.0f),
        f.splitAbove, static_cast<double>(f.splitClearance));
    std::cout << figures << "\n" << options.seeds << " seeds per mode and player\n";
    if (!options.out.empty()) {
        const std::filesystem::path folder = std::filesystem::path(options.out).parent_path();
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::create_directories(folder, ignored);
        std::ofstream out(options.out);
        out << "# How the two ways to play treat three scripted players\n\n"
            << "`build/bench/play_bench --out bench/RESULTS-play.md` plays seeded whole games of the real "
               "game on the null device, 16 ms a frame: "
            << options.seeds << " seeds per mode and player, the same seeds for each, each game cut at "
            << options.longestGame / 1000
            << " s. \"camping\" holds fire and never moves from where the game puts the ship, low in the "
               "middle of the field at (0, 50). The two dodgers steer with the keys at the ship's own speed "
               "(8.8 units a frame, diagonals too) and always fire; each searches its moves for the one that "
               "keeps the ship clear longest by the game's own hit rule (in Storm the models' outlines "
               "after the boxes, each kept the margin apart), staying put when that is safe, carries the "
               "first 6 frames of it out whole and plans again. The \"competent dodger\" sees each rock as "
               "it was 12 frames "
               "(192 ms) ago, and only once it was on the screen, carries it on in a straight line, keeps 6 "
               "units of margin and plans 50 frames (0.8 s) ahead; the \"perfect dodger\" sees each rock's "
               "exact path, keeps 1 unit and plans 94 frames (1.5 s) ahead. All switch the background off "
               "with B as the game starts (stars and nebulae touch nothing).\n\n"
               "A ship's life runs from the start of the game (or its loss) to its loss, its shield "
               "included; the whole game from its start to the loss of the last ship; the figures are "
               "medians with the middle half of the games in brackets.\n\n"
            << figures << "\n\n"
            << text;
        if (!out) {
            std::fprintf(stderr, "play_bench: %s cannot be written\n", options.out.c_str());
            return 1;
        }
    }
    return 0;
}
