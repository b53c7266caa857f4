// Frames per second of the real game in the steady state of a long game, in a
// real window: the device is made as the game's main makes it (but without
// vsync, which would cap what is measured), the controller is built, the game
// is fast-forwarded to its steady state, and then whole frames of the frame
// loop are timed: device->run() and runFrame().
//
// The game's clock steps 13 ms per frame, also while frames are timed, so the
// scene stays that of a long game at about 76 frames per second: some 3,400
// star billboards (three a frame for their 15 s). With --paced it steps the
// display's period instead, as the paced game's frames come (60 Hz where the
// display cannot tell): the scene a player sees, some 2,700 stars. Frames are
// still drawn one after the other, unpaced. The rig keeps 60 rocks, 40 shots
// and 20 effects in play, and the ship at the field's origin, too tough for
// any rock, and brings the nebulae itself, the same ones whatever the ship's
// age; its work is not timed. --size WxH sets the window (800 x 600).
//
// With --schedule every body and effect of the fast-forward, warm-up and timed
// frames is written down, when it came and went, for display_floor to go
// through the same frames with the bare engine.
//
// Run from a folder holding the game's assets.
#include "game/Overlord.h"
#include "render/BillboardBatch.h"
#include "render/BillboardLayer.h"
#include "shell/MyEventReceiver.h"
#include "shell/Settings.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/refresh_rate.h"
#include "shell/session.h"
#include "shell/startup.h"

#include "cpu_clock.h"
#include "input_events.h"
#include "options.h"
#include "schedule.h"
#include "screenshot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace
{

using Clock = std::chrono::steady_clock;

irr::core::vector3df randomPoint(float maxY)
{
    return irr::core::vector3df(static_cast<irr::f32>(std::rand() % 700 - 350),
                                static_cast<irr::f32>(std::rand() % static_cast<int>(maxY)), 0.0f);
}

class LongGame
{
  public:
    LongGame(Overlord &played, FrameClock &frames, irr::u32 age, double period)
        : game(played), clock(frames), shipAge(age), periodMs(period)
    {
    }

    // The clock counts its frames from `time` on.
    void startClock(irr::u32 time)
    {
        origin = now = time;
        ticks = 0;
        lastNebula = time;
    }

    // The world as a long game keeps it, set up outside the timed frames.
    void keepUp()
    {
        if (!game.ship)
            return;
        // The rock pace of a ship this far into its life: about 60 rocks in
        // flight at 18 s, twice as many after five minutes.
        game.ship->eventTime = now - shipAge;
        // The ship at the origin, as the floor draws it, with health that
        // the rocks it meets never use up.
        game.ship->setPosition(irr::core::vector3df(0.0f, 0.0f, 0.0f));
        game.ship->health = 1 << 30;
        game.ship->lives = 2;
        // The floor's HUD reads 0: so does the game's, for the same picture.
        game.score = 0;
        while (game.asteroids.size() < 60)
            game.asteroids.push_back(Asteroid(randomPoint(900.0f), now));
        while (game.bullets.size() < 40)
            game.bullets.push_back(Bullet(randomPoint(500.0f), now));
        while (game.hitSprays.size() + game.explosions.size() < 20)
            game.hitSprays.push_back(BulletHitSpray(randomPoint(500.0f), now));
        keepNebulae();
    }

    // The nebulae come by the game's own law, but drawn from a sequence of
    // the rig's own: the game's rand() also places the rocks, which come
    // faster in a late game, so the game's nebulae would differ between an
    // early and a late scene, and a nebula fills a large share of the
    // window. Here both scenes pass the same nebulae at the same times.
    void keepNebulae()
    {
        game.lastNebulaTime = now; // the game makes none of its own
        if (now - lastNebula <= nebulaWait)
            return;
        lastNebula = now;
        const int span = static_cast<int>(2.0f * (game.fieldMaxX - game.fieldMinX));
        const int x = 2 * static_cast<int>(game.fieldMinX) + static_cast<int>(nebulaDraws() % span);
        game.nebulae.emplace_back(irr::core::vector3df(static_cast<irr::f32>(x), 1500.0f, 300.0f), now);
        nebulaWait = static_cast<irr::u32>(nebulaDraws() % 7500 + 3500);
        const int w = static_cast<int>(nebulaDraws() % 1280);
        const int h = w * 800 / 1280; // in whole units, as the game cuts it
        if (!game.nebulae.back().nodes->empty())
            static_cast<irr::scene::IBillboardSceneNode *>(game.nebulae.back().nodes->back())
                ->setSize(irr::core::dimension2df(static_cast<irr::f32>(w), static_cast<irr::f32>(h)));
    }

    void press(MyEventReceiver &receiver, irr::EKEY_CODE key, bool down) { sendKey(receiver, key, down); }

    // Game time without drawing: the updates and the engine's animation step.
    template <typename AfterFrame> void fastForward(int frames, AfterFrame afterFrame)
    {
        for (int i = 0; i < frames; ++i) {
            keepUp();
            tick();
            updateGame(game, now, frameDelta(now, clock.previousTime));
            smgr->getRootSceneNode()->OnAnimate(now);
            clock.previousTime = now;
            afterFrame(i);
        }
    }

    // One frame of the frame loop, timed (wall and CPU seconds); the rig's work before it is not.
    std::pair<double, double> frame()
    {
        keepUp();
        tick();
        const Clock::time_point begin = Clock::now();
        const double cpuBegin = processCpuSeconds();
        device->run();
        runFrame(game, clock);
        return {std::chrono::duration<double>(Clock::now() - begin).count(), processCpuSeconds() - cpuBegin};
    }

    void tick()
    {
        now = schedule::clockAt(origin, periodMs, ++ticks);
        device->getTimer()->setTime(now);
    }

    Overlord &game;
    FrameClock &clock;
    irr::u32 shipAge;
    double periodMs;
    irr::u32 origin = 0;
    int ticks = 0;
    irr::u32 now = 0;
    std::minstd_rand nebulaDraws{20240};
    irr::u32 lastNebula = 0;
    irr::u32 nebulaWait = 1000;
};

// Writes down what is on screen from frame to frame: each body and effect
// once, with the frames it came before and went before.
class ScheduleWriter
{
  public:
    ScheduleWriter(const std::string &file, irr::u32 clockStart, double periodMs, int frameCount, int undrawn)
        : out(file), frames(frameCount)
    {
        out.precision(17); // the floor's clock must read back the very period
        out << schedule::clockKey << ' ' << clockStart << ' ' << periodMs << ' ' << frameCount << ' '
            << undrawn << '\n';
    }

    // The floor makes the bodies of a frame in the order of their lines: the
    // lines go out in the order the game made them, whatever the length of
    // the record (light picks and the software driver's solid pass follow the
    // scene's order).
    ~ScheduleWriter()
    {
        for (auto &entry : open)
            leave(entry.second, frames);
        std::sort(lines.begin(), lines.end());
        for (const Line &line : lines)
            out << line.text << '\n';
    }

    ScheduleWriter(const ScheduleWriter &) = delete;
    ScheduleWriter &operator=(const ScheduleWriter &) = delete;

    // After frame `frame` was drawn: what came for it and what went before it.
    void look(Overlord &game, int frame)
    {
        seen.clear();
        for (Star &star : game.stars)
            if (!star.nodes->empty()) // none for a star beyond the view's sides
                body(schedule::starKey, star, star.startPosition, billboardSize(star), frame);
        for (Nebula &nebula : game.nebulae)
            body(schedule::nebulaKey, nebula, nebula.startPosition, billboardSize(nebula), frame);
        for (Asteroid &rock : game.asteroids) {
            body(schedule::rockKey, rock, rock.startPosition, rockLooks(rock), frame);
            if (!rock.nodes->empty())
                flashing(rock.nodes->back(), rock.flashing, frame);
        }
        for (Bullet &shot : game.bullets)
            body(schedule::shotKey, shot, shot.startPosition, "", frame);
        for (BulletHitSpray &spray : game.hitSprays)
            effect(schedule::sprayKey, spray, frame);
        for (MediumExplosion &explosion : game.explosions)
            effect(schedule::explosionKey, explosion, frame);
        for (const RisingPoints::Number &number : game.hitAnswers.points().numbers())
            points(number, frame);
        numberFresh();
        for (auto entry = open.begin(); entry != open.end();) {
            if (seen.count(entry->first)) {
                ++entry;
                continue;
            }
            leave(entry->second, frame);
            entry = open.erase(entry);
        }
    }

  private:
    struct Entry {
        const char *kind;
        int in;
        std::string rest;
        std::size_t made = 0;
        irr::u32 startTime = 0;
        irr::core::vector3df from;
        std::vector<int> flashes; // the frames each flash began and ended
    };

    struct Line {
        int in;
        std::size_t made;
        std::string text;
        bool operator<(const Line &other) const { return in != other.in ? in < other.in : made < other.made; }
    };

    void leave(const Entry &entry, int frame)
    {
        std::string flashes;
        for (int at : entry.flashes)
            flashes += ' ' + std::to_string(at);
        if (entry.flashes.size() % 2 == 1)
            flashes += ' ' + std::to_string(frame);
        lines.push_back({entry.in, entry.made,
                         std::string(entry.kind) + ' ' + std::to_string(entry.in) + ' ' +
                             std::to_string(frame) + ' ' + entry.rest + flashes});
    }

    // A rock drawn bright in this frame, or no longer.
    void flashing(const void *key, bool bright, int frame)
    {
        Entry &entry = open[key];
        if (bright != (entry.flashes.size() % 2 == 1))
            entry.flashes.push_back(frame);
    }

    // A destroyed rock's number, from the frame it came.
    void points(const RisingPoints::Number &number, int frame)
    {
        const void *key = number.text;
        if (seenPoints.count(key) && seenPoints[key] == number.startTime)
            return;
        seenPoints[key] = number.startTime;
        std::string text;
        for (const wchar_t *c = number.text->getText(); *c; ++c)
            text += static_cast<char>(*c);
        std::ostringstream line;
        line << schedule::pointsKey << ' ' << frame << ' ' << number.startTime << ' '
             << number.box.UpperLeftCorner.X << ' ' << number.box.UpperLeftCorner.Y << ' '
             << number.box.LowerRightCorner.X << ' ' << number.box.LowerRightCorner.Y << ' ' << text;
        // After every line of its frame so far: numbers made in one frame are made again in their order.
        lines.push_back({frame, ++pointsMade, line.str()});
    }

    // The nodes new in this frame, numbered in the order the game made them:
    // new nodes are the last children of the root, or of the stars' layer
    // (which nodes of the two came first does not change the picture: the
    // stars are alone in their pass at their depth).
    void numberFresh()
    {
        if (fresh.empty())
            return;
        std::size_t left = fresh.size();
        for (const irr::scene::ISceneNode *parent :
             {smgr->getRootSceneNode(), static_cast<irr::scene::ISceneNode *>(BillboardLayer::of(smgr))}) {
            std::vector<const void *> found;
            const irr::scene::ISceneNodeList &children = parent->getChildren();
            for (auto child = children.getLast(); child != children.end() && found.size() < left; --child)
                if (fresh.count(*child))
                    found.push_back(*child);
            for (auto key = found.rbegin(); key != found.rend(); ++key)
                *fresh[*key] = made++;
            left -= found.size();
        }
        fresh.clear();
    }

    static std::string billboardSize(Animated &body)
    {
        const auto *billboard = static_cast<irr::scene::IBillboardSceneNode *>(body.nodes->back());
        const irr::core::dimension2df size = billboard->getSize();
        return std::to_string(size.Width) + ' ' + std::to_string(size.Height);
    }

    static std::string rockLooks(Asteroid &rock)
    {
        irr::scene::ISceneNode *node = rock.nodes->back();
        std::string model = "-";
        const irr::scene::IMesh *mesh = nullptr;
        if (node->getType() == irr::scene::ESNT_ANIMATED_MESH)
            mesh = static_cast<irr::scene::IAnimatedMeshSceneNode *>(node)->getMesh();
        else if (node->getType() == irr::scene::ESNT_MESH)
            mesh = static_cast<irr::scene::IMeshSceneNode *>(node)->getMesh();
        if (mesh)
            model = smgr->getMeshCache()->getMeshName(mesh).getPath().c_str();
        const irr::core::vector3df r = node->getRotation();
        return model + ' ' + std::to_string(r.X) + ' ' + std::to_string(r.Y) + ' ' + std::to_string(r.Z) +
               ' ' + std::to_string(node->getScale().X);
    }

    void body(const char *kind, Animated &body, const irr::core::vector3df &from, const std::string &looks,
              int frame)
    {
        const void *key = body.nodes->empty() ? nullptr : body.nodes->back();
        if (!key)
            return;
        seen.insert(key);
        const auto known = open.find(key);
        if (known != open.end()) {
            if (known->second.startTime == body.startTime && known->second.from == from)
                return;
            // A node of a body gone in this frame, made again for a new one:
            // the allocator's reuse follows the sound threads' timing.
            leave(known->second, frame);
            open.erase(known);
        }
        std::string rest = std::to_string(body.startTime) + ' ' + std::to_string(body.duration) + ' ' +
                           std::to_string(from.X) + ' ' + std::to_string(from.Y) + ' ' +
                           std::to_string(from.Z);
        if (!looks.empty())
            rest += ' ' + looks;
        open[key] = {kind, frame, rest, 0, body.startTime, from, {}};
        fresh[key] = &open[key].made;
    }

    void effect(const char *kind, ParticleFX &effect, int frame)
    {
        // Once an effect stops emitting, the engine deletes its systems by itself;
        // only the record is left, with pointers that must not be followed.
        if (effect.emitterDeleted)
            return;
        const void *key = effect.pnodes->front();
        if (seenEffects.count(key) && seenEffects[key] == effect.startTime)
            return;
        seenEffects[key] = effect.startTime;
        const irr::core::vector3df at = effect.pnodes->front()->getPosition();
        std::ostringstream text;
        text << kind << ' ' << frame << ' ' << effect.startTime << ' ' << at.X << ' ' << at.Y << ' ' << at.Z;
        lines.push_back({frame, 0, text.str()});
        fresh[key] = &lines.back().made;
    }

    std::ofstream out;
    int frames;
    std::map<const void *, Entry> open;
    std::set<const void *> seen;
    std::map<const void *, irr::u32> seenEffects;
    std::map<const void *, irr::u32> seenPoints;
    std::size_t pointsMade = 0;
    std::deque<Line> lines; // stays in place as it grows: fresh points into it
    std::map<const void *, std::size_t *> fresh;
    std::size_t made = 0;
};

// Saves the frame as the last thing drawn before it is presented (see
// saveFrame). An element of the GUI's, kept in front, so that the frame
// loop's own calls draw the frame.
class ScreenshotTaker : public irr::gui::IGUIElement
{
  public:
    ScreenshotTaker()
        : IGUIElement(irr::gui::EGUIET_ELEMENT, env, env->getRootGUIElement(), -1,
                      irr::core::recti(0, 0, 0, 0))
    {
    }

    void arm(const std::string &toFile)
    {
        file = toFile;
        Parent->bringToFront(this);
    }

    void draw() override
    {
        if (file.empty())
            return;
        saveFrame(driver, file.c_str());
        file.clear();
    }

  private:
    std::string file;
};

} // namespace

int main(int argc, char **argv)
{
    BenchOptions options;
    if (!parseBenchOptions(argc, argv, options, true) || options.frames <= 0 || options.warmup < 0 ||
        options.shipAgeMs < 1000) {
        std::fprintf(stderr, "usage: display_bench [--renderer opengl|software|software2] [--frames n] "
                             "[--warmup n] [--screenshot file] [--turns r,w] [--schedule file] [--ship-age "
                             "s] [--paced] [--size WxH]\n");
        return 2;
    }
    std::srand(20240);

    auto receiver = std::make_unique<MyEventReceiver>();
    Settings settings;
    settings.renderer = options.renderer;
    settings.windowWidth = static_cast<irr::s32>(options.width);
    settings.windowHeight = static_cast<irr::s32>(options.height);
    settings.windowed = 1;

    irr::SIrrlichtCreationParameters params =
        benchDeviceParameters(options.renderer, options.width, options.height);
    params.EventReceiver = receiver.get();
    irr::IrrlichtDevice *created = openDevice(params);
    if (!created) {
        std::fprintf(stderr, "display_bench: cannot open the \"%s\" renderer at %u x %u\n",
                     options.renderer.c_str(), options.width, options.height);
        return 1;
    }

    int code = 0;
    {
        FrameClock clock;
        GameSession session(created, receiver.get(), settings, clock);
        Overlord &overlord = session.game();
        const double periodMs = options.paced ? 1000.0 / displayRefreshRate() : 13.0;
        LongGame rig(overlord, clock, static_cast<irr::u32>(options.shipAgeMs), periodMs);
        device->getTimer()->stop();
        rig.startClock(device->getTimer()->getTime());
        clock.previousTime = rig.now;

        // A game begun, fire held, and 20.8 s of it (below): past the first 750 stars' 15 s.
        rig.press(*receiver, irr::KEY_KEY_N, true);
        rig.frame();
        rig.press(*receiver, irr::KEY_KEY_N, false);
        rig.press(*receiver, irr::KEY_KEY_Z, true);
        // The record starts with the fast-forward: the floor goes through the
        // same 20.8 s of bodies coming and going, as the engine's memory does.
        const int fast = 1600;
        std::unique_ptr<ScheduleWriter> record;
        rig.startClock(rig.now);
        if (!options.schedule.empty())
            record = std::make_unique<ScheduleWriter>(options.schedule, rig.now, periodMs,
                                                      fast + options.warmup + options.frames, fast);
        rig.fastForward(fast, [&](int i) {
            if (record)
                record->look(overlord, i);
        });
        auto *screenshot = new ScreenshotTaker();
        screenshot->drop(); // the GUI holds it
        // The last warm-up frame, untimed; display_floor saves the same one.
        const int shotFrame = options.warmup > 0 ? options.warmup - 1 : 0;
        double total = 0.0, cpu = 0.0;
        double stars = 0, nebulae = 0, rocks = 0, shots = 0, effects = 0, nodes = 0, primitives = 0;
        double starsDrawn = 0, drawCalls = 0;
        for (int i = 0; i < options.warmup + options.frames; ++i) {
            if (i == shotFrame && !options.screenshot.empty())
                screenshot->arm(options.screenshot);
            options.turns.wait();
            const auto [seconds, cpuSeconds] = rig.frame();
            options.turns.done();
            // What is in the lists now is what the frame drew.
            if (record)
                record->look(overlord, fast + i);
            if (i < options.warmup)
                continue;
            total += seconds;
            cpu += cpuSeconds;
            stars += static_cast<double>(overlord.stars.size());
            nebulae += static_cast<double>(overlord.nebulae.size());
            rocks += static_cast<double>(overlord.asteroids.size());
            shots += static_cast<double>(overlord.bullets.size());
            effects += static_cast<double>(overlord.hitSprays.size() + overlord.explosions.size());
            nodes += static_cast<double>(smgr->getRootSceneNode()->getChildren().size() +
                                         BillboardLayer::of(smgr)->getChildren().size());
            primitives += static_cast<double>(driver->getPrimitiveCountDrawn());
            starsDrawn += BillboardBatch::of(smgr)->drawnCount();
            drawCalls += BillboardBatch::of(smgr)->callCount();
        }
        record.reset();
        if (overlord.gameState != gamestate::playing) {
            std::fprintf(stderr, "display_bench: the game left play (state %d)\n", overlord.gameState);
            code = 1;
        }
        const double n = options.frames;
        std::printf("driver=\"%ls\" frames=%d seconds=%.4f fps=%.2f ms_per_frame=%.3f cpu_ms_per_frame=%.3f "
                    "stars=%.0f nebulae=%.1f "
                    "rocks=%.1f shots=%.1f effects=%.1f nodes=%.0f primitives=%.0f stars_drawn=%.0f "
                    "star_calls=%.1f\n",
                    driver->getName(), options.frames, total, n / total, 1000.0 * total / n, 1000.0 * cpu / n,
                    stars / n, nebulae / n, rocks / n, shots / n, effects / n, nodes / n, primitives / n,
                    starsDrawn / n, drawCalls / n);
    }
    return code;
}
