// What the game's own per-frame work costs beside the engine's, on the null
// device: the three updates (UpdateState, UpdateWorld, UpdatePlayer) against
// smgr->drawAll in the same frames of a long game, and the updates as the
// numbers of rocks and shots grow.
#include "harness.h"

#include "assets/manifest.h"
#include "entities/backdrop.h"
#include "entities/paths.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>

namespace
{

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Frames 13 ms apart: the stream then holds about 3,400 stars (three a frame
// for their 15 s).
constexpr irr::u32 frameStep = 13;

struct FrameTimes {
    double update = 0.0, world = 0.0, player = 0.0, drawAll = 0.0, frame = 0.0;
};

// One game on the null device, played on and on: the ship stays at the
// field's origin, too tough for any rock, and fires as fast as it may.
class LongGame
{
  public:
    LongGame()
    {
        dir.linkGameFiles();
        const Settings settings = windowedSettings();
        session = std::make_unique<GameSession>(createNullDevice(&receiver), &receiver, settings, clock);
        game = &session->game();
        clock.previousTime = now;

        press(irr::KEY_KEY_N, true);
        frame();
        press(irr::KEY_KEY_N, false);
        holdFire(true);
        // Past the first 750 stars' 15 s, into the streamed field.
        for (int i = 0; i < 1600; ++i) {
            keepPace();
            frame();
        }
    }

    void press(irr::EKEY_CODE key, bool down) { sendKey(receiver, key, down); }

    void holdFire(bool on) { press(irr::KEY_KEY_Z, on); }

    // The frame loop's iteration, timed in parts.
    FrameTimes frame()
    {
        now += frameStep;
        device->getTimer()->setTime(now);
        device->run();
        FrameMarks marks;
        runFrame(*game, clock, &marks);

        FrameTimes times;
        times.update = seconds(marks.updates, marks.updated);
        times.world = seconds(marks.world, marks.player);
        times.player = seconds(marks.player, marks.updated);
        times.drawAll = seconds(marks.scene, marks.sceneDrawn);
        times.frame = seconds(marks.updates, marks.end);
        return times;
    }

    // The rock pace of a ship 18 s into its life: about 60 rocks in flight.
    // The ship at the field's origin, with health that the rocks it meets
    // never use up: it plays on for ever.
    void keepPace()
    {
        game->ship->eventTime = now - 18000;
        game->ship->health = 1 << 30;
        game->ship->setPosition(irr::core::vector3df(0.0f, 0.0f, 0.0f));
    }

    // Tops the lists up to at least these numbers, outside the timed frame:
    // rocks where the world update spawns them, shots where the guns fire
    // them (or, for many shots, anywhere in the field, as if fired earlier),
    // sprays anywhere in the field.
    void topUp(std::size_t rocks, std::size_t shots, std::size_t effects, bool shotsAtGuns)
    {
        while (game->asteroids.size() < rocks)
            game->asteroids.push_back(Asteroid(
                irr::core::vector3df(static_cast<irr::f32>(std::rand() % 1100 - 550), 900.0f, 0.0f), now));
        for (float side = 22.0f; game->bullets.size() < shots; side = -side)
            game->bullets.push_back(
                Bullet(shotsAtGuns ? irr::core::vector3df(side, 45.0f, -6.0f) : randomPoint(), now));
        while (game->hitSprays.size() + game->explosions.size() < effects)
            game->hitSprays.push_back(BulletHitSpray(randomPoint(), now));
    }

    // Takes the newest bodies beyond these numbers away, as the world update would.
    void trim(std::size_t rocks, std::size_t shots)
    {
        while (game->asteroids.size() > rocks) {
            game->asteroids.back().deleteAnimated();
            game->asteroids.pop_back();
        }
        while (game->bullets.size() > shots) {
            game->bullets.back().deleteAnimated();
            game->bullets.pop_back();
        }
    }

    static irr::core::vector3df randomPoint()
    {
        return irr::core::vector3df(static_cast<irr::f32>(std::rand() % 700 - 350),
                                    static_cast<irr::f32>(std::rand() % 500), 0.0f);
    }

    WorkFolder dir;
    MyEventReceiver receiver;
    FrameClock clock;
    std::unique_ptr<GameSession> session;
    Overlord *game = nullptr;
    irr::u32 now = 100000;
};

LongGame &longGame()
{
    static LongGame rig;
    return rig;
}

// Sums of the list sizes over the timed frames, reported as averages.
struct Counts {
    double stars = 0, nebulae = 0, rocks = 0, shots = 0, effects = 0;

    void add(const Overlord &game)
    {
        stars += static_cast<double>(game.stars.size());
        nebulae += static_cast<double>(game.nebulae.size());
        rocks += static_cast<double>(game.asteroids.size());
        shots += static_cast<double>(game.bullets.size());
        effects += static_cast<double>(game.hitSprays.size() + game.explosions.size());
    }

    void report(benchmark::State &state) const
    {
        const auto average = [](double sum) {
            return benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
        };
        state.counters["stars"] = average(stars);
        state.counters["nebulae"] = average(nebulae);
        state.counters["rocks"] = average(rocks);
        state.counters["shots"] = average(shots);
        state.counters["effects"] = average(effects);
    }
};

// The whole frame of a long game; the counters split it into the game's
// updates and the engine's drawAll, and give the game's share of the frame.
void SteadyStateFrame(benchmark::State &state)
{
    LongGame &rig = longGame();
    rig.holdFire(true);
    rig.game->rocksOn = true;
    double update = 0.0, world = 0.0, player = 0.0, drawAll = 0.0, whole = 0.0;
    Counts counts;
    for (auto _ : state) {
        rig.keepPace();
        rig.topUp(60, 40, 20, true);
        const FrameTimes t = rig.frame();
        state.SetIterationTime(t.frame);
        update += t.update;
        world += t.world;
        player += t.player;
        drawAll += t.drawAll;
        whole += t.frame;
        counts.add(*rig.game);
    }
    counts.report(state);
    state.counters["update_us"] = benchmark::Counter(update * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["world_us"] = benchmark::Counter(world * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["player_us"] = benchmark::Counter(player * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["drawAll_us"] = benchmark::Counter(drawAll * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["update/drawAll_%"] = 100.0 * update / drawAll;
    state.counters["update/frame_%"] = 100.0 * update / whole;
}
BENCHMARK(SteadyStateFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The three updates alone, with exactly this many rocks and shots in flight
// (the stream of stars goes on as in a game); every frame is drawn, untimed.
void UpdateByRocksAndShots(benchmark::State &state)
{
    LongGame &rig = longGame();
    const auto rocks = static_cast<std::size_t>(state.range(0));
    const auto shots = static_cast<std::size_t>(state.range(1));
    rig.holdFire(false);
    rig.game->rocksOn = false;
    double update = 0.0;
    Counts counts;
    for (auto _ : state) {
        rig.keepPace();
        rig.topUp(rocks, shots, 0, false);
        rig.trim(rocks, shots);
        const FrameTimes t = rig.frame();
        state.SetIterationTime(t.update);
        update += t.update;
        counts.add(*rig.game);
    }
    counts.report(state);
    state.counters["pairs"] = static_cast<double>(rocks * shots);
    state.counters["update_us"] = benchmark::Counter(update * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(UpdateByRocksAndShots)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Args({10, 10})
    ->Args({25, 25})
    ->Args({50, 50})
    ->Args({100, 100})
    ->Args({150, 150})
    ->Args({200, 200});

// The star field alone as it grows, on a null device of its own: the frame's
// drawAll (the engine's animation step included) with this many stars spread
// along their 15 s path, drawn by the game's batch or, as the game drew them
// before, each by an engine billboard of its own.
void StarField(benchmark::State &state, bool batched)
{
    const auto count = static_cast<int>(state.range(0));
    irr::IrrlichtDevice *game = device;
    WorkFolder dir;
    dir.linkGameFiles();
    createNullDevice(nullptr);
    placeCamera();
    std::srand(20240);
    const irr::u32 start = 100000;
    std::list<Star> stars;
    for (int i = 0; i < count; ++i) {
        const irr::core::vector3df at(static_cast<irr::f32>(std::rand() % 1750 - 700), 900.0f, 200.0f);
        const irr::u32 made = start - static_cast<irr::u32>(i * 15000LL / count);
        if (batched) {
            stars.emplace_back(at, made);
            continue;
        }
        const irr::f32 side = static_cast<irr::f32>(std::rand() % 5 + 2);
        // As the game's stars: none for a star that the view cannot show.
        if (!backdropCanShow(at, at + irr::core::vector3df(0.0f, -1400.0f, 0.0f), side * 0.7072f))
            continue;
        irr::scene::ISceneNode *node = addBackdropBillboard(side, side, asset::starTexture);
        irr::core::array<irr::core::vector3df> path = verticalPath(at, -1400.0f);
        path.insert(path[0] * 2.0f - path[1], 0);
        irr::scene::ISceneNodeAnimator *animator = smgr->createFollowSplineAnimator(
            animatorStartTime(made, 15000, path.size()), path, 1000.0f / 15000, 0.95f, false, false);
        node->addAnimator(animator);
        animator->drop();
    }
    irr::u32 frame = 0;
    for (auto _ : state) {
        // Round and round the same 1.3 s, so that the field keeps its spread.
        device->getTimer()->setTime(start + 13 * (frame++ % 100));
        const Clock::time_point begin = Clock::now();
        driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
        smgr->drawAll();
        driver->endScene();
        state.SetIterationTime(seconds(begin, Clock::now()));
    }
    stars.clear();
    device->drop();
    // Back to the long game's device, when there is one.
    if (game) {
        setEngineHandles(game);
    } else {
        device = nullptr;
        driver = nullptr;
        smgr = nullptr;
        env = nullptr;
    }
}
BENCHMARK_CAPTURE(StarField, batched, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Arg(1000)
    ->Arg(3500)
    ->Arg(10000);
BENCHMARK_CAPTURE(StarField, one_node_each, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Arg(1000)
    ->Arg(3500)
    ->Arg(10000);

} // namespace

int main(int argc, char **argv)
{
    // Sound mixed in real time and heard by nobody.
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    std::srand(20240);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
