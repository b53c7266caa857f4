// The game's small sounds as a player hears them: the real game on the
// engine's null device, its timer set by the test, its sound through the
// wave-file writer, with fixture sounds under the game's file names.
#include "assets/manifest.h"
#include "game/Overlord.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/session.h"
#include "ui/menu_ids.h"

#include "input_events.h"
#include "null_device.h"
#include "support/WaveTest.h"

#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const float soundVolume = 0.5f;

class GameSoundsTest : public WaveOutputTest
{
  protected:
    // Noise of its own for each, so that no sound is taken for another.
    GameSoundsTest()
        : shot(fixture("shot.wav", noise(0.05, 0.5, 11), kWav16)),
          hit(fixture("hit.wav", noise(0.05, 0.5, 12), kWav16)),
          tick(fixture("tick.wav", noise(0.03, 0.5, 13), kWav16)),
          click(fixture("click.wav", noise(0.03, 0.5, 14), kWav16)),
          explosion(fixture("explo01.wav", noise(0.2, 0.5, 15), kWav16))
    {
    }

    void SetUp() override
    {
        irr::IrrlichtDevice *created = createNullDevice(&receiver);
        ASSERT_NE(created, nullptr);
        Settings settings;
        settings.soundVolume = soundVolume;
        settings.musicVolume = 0.0f;
        session = std::make_unique<GameSession>(created, &receiver, settings, clock);
        game = &session->game();
        frame(now += 16);
    }

    void TearDown() override
    {
        session.reset();
        WaveOutputTest::TearDown();
    }

    // The device closed and the sound holder shut down: the whole recording.
    Samples finish()
    {
        session.reset();
        game = nullptr;
        return recording();
    }

    void frame(irr::u32 at)
    {
        device->getTimer()->setTime(at);
        device->run();
        runFrame(*game, clock);
    }

    void key(irr::EKEY_CODE key, bool down) { sendKey(receiver, key, down); }

    // A key pressed for one frame and let go in the next.
    void press(irr::EKEY_CODE k)
    {
        key(k, true);
        frame(now += 16);
        key(k, false);
        frame(now += 16);
    }

    // Lets the recording run on, so that what the next frame plays starts
    // apart from what this one did.
    static void letSound() { waitUntilRecorded(recordedFrames() + frames(0.12)); }

    void startPlaying()
    {
        press(irr::KEY_KEY_N);
        ASSERT_EQ(game->gameState, 1);
        game->rocksOn = false;
        game->backgroundOn = false;
    }

    // A rock or a shot at p, drawn and recorded as two world updates would have.
    template <typename Body> Body &place(std::list<Body> &list, const irr::core::vector3df &p)
    {
        list.push_back(Body(p, now));
        Body &body = list.back();
        device->getTimer()->setTime(now);
        smgr->drawAll();
        body.addPosition();
        body.addPosition();
        return body;
    }

    std::vector<Occurrence> heard(const Samples &out, const Samples &sound) const
    {
        return occurrences(out, sound, 0, out.size(), 0.5 * soundVolume);
    }

    static void expectEachAtTheSoundVolume(const std::vector<Occurrence> &found)
    {
        for (const Occurrence &o : found)
            EXPECT_NEAR(o.gain, soundVolume, 0.05) << "one sound, not two at once, at frame " << o.offset;
    }

    MyEventReceiver receiver;
    FrameClock clock;
    std::unique_ptr<GameSession> session;
    Overlord *game = nullptr;
    irr::u32 now = 0;
    const Samples shot, hit, tick, click, explosion;
};

TEST_F(GameSoundsTest, FiringSoundsOncePerPairFired)
{
    startPlaying();
    key(irr::KEY_KEY_Z, true);
    std::size_t pairs = 0;
    // Frames 120 ms apart fire a pair each; those 40 ms after one, none.
    for (int i = 0; i < 6; ++i) {
        const std::size_t shots = game->bullets.size();
        frame(now += 120);
        pairs += (game->bullets.size() - shots) / 2;
        letSound();
        frame(now += 40);
        letSound();
    }
    key(irr::KEY_KEY_Z, false);
    ASSERT_EQ(pairs, 6u);
    const Samples out = finish();
    const std::vector<Occurrence> found = heard(out, shot);
    EXPECT_EQ(found.size(), pairs);
    expectEachAtTheSoundVolume(found);
    EXPECT_TRUE(heard(out, hit).empty());
    EXPECT_TRUE(heard(out, tick).empty());
}

TEST_F(GameSoundsTest, AHitThatDoesNotDestroyKnocksOnceAndADestroyingOneDoesNot)
{
    startPlaying();
    frame(now += 16);
    Asteroid &rock = place(game->asteroids, irr::core::vector3df(0, 300, 0));
    rock.width = rock.height = 60.0f;
    rock.health = 20;
    place(game->bullets, irr::core::vector3df(5, 300, 0));
    frame(now += 1);
    ASSERT_EQ(rock.health, 18);
    ASSERT_FALSE(rock.destroyed);
    letSound();

    // Two shots on one rock in one frame: one knock.
    rock.positions.clear();
    rock.addPosition();
    rock.addPosition();
    place(game->bullets, irr::core::vector3df(0, 300, 0));
    place(game->bullets, irr::core::vector3df(8, 300, 0));
    frame(now += 1);
    ASSERT_EQ(rock.health, 14);
    letSound();

    // The shot that destroys it: the explosion, no knock.
    rock.positions.clear();
    rock.addPosition();
    rock.addPosition();
    rock.health = 2;
    place(game->bullets, irr::core::vector3df(5, 300, 0));
    frame(now += 1);
    ASSERT_TRUE(rock.destroyed);
    frame(now += 1);
    letSound();

    const Samples out = finish();
    const std::vector<Occurrence> knocks = heard(out, hit);
    EXPECT_EQ(knocks.size(), 2u);
    expectEachAtTheSoundVolume(knocks);
    EXPECT_EQ(heard(out, explosion).size(), 1u);
    EXPECT_TRUE(heard(out, shot).empty()) << "no shot was fired";
}

TEST_F(GameSoundsTest, MovingTheMarkTicksAndChoosingClicks)
{
    // The title menu: two steps down to Controls, chosen with Enter.
    press(irr::KEY_DOWN);
    letSound();
    press(irr::KEY_DOWN);
    letSound();
    ASSERT_EQ(game->titleMenu->focus.currentId(), controlsButtonId);
    press(irr::KEY_RETURN);
    letSound();
    ASSERT_TRUE(game->controlsShown);

    // The pause menu, while the game's own sounds stand still: one step, and back.
    press(irr::KEY_KEY_N);
    ASSERT_EQ(game->gameState, 1);
    key(irr::KEY_KEY_P, true);
    frame(now += 16);
    key(irr::KEY_KEY_P, false);
    frame(now += 16);
    ASSERT_TRUE(game->Paused());
    key(irr::KEY_DOWN, true);
    game->UpdatePause(now, true);
    key(irr::KEY_DOWN, false);
    game->UpdatePause(now, true);
    letSound();

    const Samples out = finish();
    const std::vector<Occurrence> ticks = heard(out, tick);
    EXPECT_EQ(ticks.size(), 3u);
    expectEachAtTheSoundVolume(ticks);
    const std::vector<Occurrence> clicks = heard(out, click);
    EXPECT_EQ(clicks.size(), 1u);
    expectEachAtTheSoundVolume(clicks);
}

// How loud a sound strikes: the RMS of its loudest 100 ms.
double strike(const Samples &out, std::size_t begin, std::size_t end)
{
    const std::size_t window = frames(0.1);
    double best = 0;
    for (std::size_t at = begin; at < end; at += frames(0.005))
        best = std::max(best, rms(out, at, std::min(out.size(), at + window)));
    return best;
}

// The game's own generated sounds, not fixtures: the shot must sit about
// 12 dB under the explosion at the same sound volume, so that a minute of
// fire does not tire.
class GeneratedSoundsTest : public WaveOutputTest
{
  protected:
    void SetUp() override
    {
        for (const char *file : {asset::shotSound, asset::explosionSound}) {
            const fs::path built = fs::path(ORBIVANE_GAME_DIR) / file;
            if (!fs::exists(built))
                GTEST_SKIP() << file << " is not built";
            fs::copy_file(built, file);
        }
    }
};

TEST_F(GeneratedSoundsTest, TheShotSitsTwelveDecibelsUnderTheExplosion)
{
    SfxHandler sfx;
    Settings s;
    s.soundVolume = 0.5f;
    s.musicVolume = 0.0f;
    sfx.setVol(s);
    sfx.init();
    waitFor(0.1);
    sfx.mediumExplo();
    ASSERT_TRUE(waitUntilQuiet(recordedFrames(), 0.2, 5.0));
    sfx.shot();
    ASSERT_TRUE(waitUntilQuiet(recordedFrames(), 0.2, 5.0));
    // Fire held for 4 s: a pair every 112 ms, as at 60 frames a second.
    const std::size_t fireFrom = recordedFrames();
    for (int pair = 0; pair < 36; ++pair) {
        sfx.shot();
        waitUntilRecorded(recordedFrames() + frames(0.112));
    }
    const std::size_t fireTo = recordedFrames();
    waitFor(0.3);
    sfx.kill();

    const Samples out = recording();
    const std::vector<Segment> sounds = soundSegments(out, 1e-3f);
    ASSERT_GE(sounds.size(), 3u);
    const double explosion = strike(out, sounds[0].begin, sounds[0].end);
    const double shot = strike(out, sounds[1].begin, sounds[1].end);
    const double db = 20.0 * std::log10(shot / explosion);
    const double explosionRms = rms(out, sounds[0].begin, sounds[0].end);
    const double fireRms = rms(out, fireFrom, fireTo);
    std::printf("at sound volume 0.5: the explosion strikes at RMS %.4f (RMS %.4f over its %.2f s), the "
                "shot at %.4f: %.1f dB; 4 s of held fire at RMS %.4f, %.1f dB under the explosion's loudest "
                "100 ms\n",
                explosion, explosionRms, double(sounds[0].end - sounds[0].begin) / kRate, shot, db, fireRms,
                20.0 * std::log10(fireRms / explosion));
    EXPECT_GT(db, -13.5);
    EXPECT_LT(db, -10.5);
}

} // namespace

int main(int argc, char **argv)
{
    return runWaveOutputTests(argc, argv);
}
