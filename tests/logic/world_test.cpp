/*
 * Drives the world update with hand-picked millisecond times and checks what it spawns, removes,
 * scores and closes. A test sets keys, switches or list entries on the game, calls frame with a
 * later time, then reads the game's lists and counters, so the result depends on the order and
 * spacing of those times. Many checks come in pairs one millisecond apart, because the update acts
 * only once more than the limit has passed. Tests that count bodies first switch off rocks or
 * background, so that random spawns don't disturb the numbers.
 */
#include "harness.h"

// The world update on its own: the game is in the menu unless a test starts one.
class World : public GameTest
{
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        startGame();
    }

    // Holds the key for two frames and lets go before the third, so whatever the release causes is
    // stamped now + 32. A later call must start beyond that time.
    void releaseQuit(irr::EKEY_CODE key, irr::u32 now)
    {
        keyDown(key);
        frame(now);
        frame(now + 16);
        keyUp(key);
        frame(now + 32);
    }
};

// Runs as a separate case for each key, with a fresh game each time, since the release ends the
// program.
class WorldQuitKey : public World, public ::testing::WithParamInterface<irr::EKEY_CODE>
{
};

TEST_P(WorldQuitKey, ClosesTheProgramWhenReleasedInTheMenu)
{
    keyDown(GetParam());
    frame(16);
    frame(32);
    EXPECT_TRUE(device->run()) << "holding does nothing";
    keyUp(GetParam());
    frame(48);
    EXPECT_FALSE(device->run()) << "released in the menu";
}

INSTANTIATE_TEST_SUITE_P(World, WorldQuitKey, ::testing::Values(irr::KEY_ESCAPE, irr::KEY_KEY_Q),
                         keyCaseName);

// The same release means two things: at 132 it only ends the running game, at 332 it finds the
// game-over picture and closes the program.
TEST_F(World, QuitKeysCloseTheProgramOnTheGameOverPictureNotBefore)
{
    keyDown(irr::KEY_KEY_N);
    frame(16);
    keyUp(irr::KEY_KEY_N);
    releaseQuit(irr::KEY_KEY_Q, 100);
    ASSERT_EQ(game->gameState, 2);
    EXPECT_TRUE(device->run());
    releaseQuit(irr::KEY_ESCAPE, 300);
    EXPECT_FALSE(device->run()) << "released on the game-over picture";
}

// The game ends although a life is left. The event time is that of the release frame, 100 + 32,
// not of the key press.
TEST_F(World, QuitDuringPlayTakesALifeAndEndsTheGame)
{
    keyDown(irr::KEY_KEY_N);
    frame(16);
    keyUp(irr::KEY_KEY_N);
    releaseQuit(irr::KEY_ESCAPE, 100);
    EXPECT_EQ(game->gameState, 2);
    EXPECT_EQ(game->ship->lives, 1);
    EXPECT_FALSE(game->ship->alive);
    EXPECT_EQ(game->ship->eventTime, 132u);
    EXPECT_TRUE(device->run());
}

TEST_F(World, RocksComeStrictlyAfterTheirInterval)
{
    frame(16); // the constructor's last rock time lies ahead: due at once
    ASSERT_EQ(game->asteroids.size(), 1u);
    EXPECT_EQ(game->lastRockTime, 16u);
    // The last rock came at 16, so 516 is exactly 500 ms later and brings nothing; 517 makes it
    // 501 and brings the second rock.
    game->rockInterval = 500.0f;
    frame(516);
    EXPECT_EQ(game->asteroids.size(), 1u);
    frame(517);
    EXPECT_EQ(game->asteroids.size(), 2u);
    const Asteroid &rock = game->asteroids.back();
    EXPECT_EQ(rock.startPosition.Y, 900.0f);
    EXPECT_EQ(rock.startPosition.Z, 0.0f);
    EXPECT_GE(rock.startPosition.X, -550.0f);
    EXPECT_LE(rock.startPosition.X, 549.0f);

    game->rocksOn = false;
    framesUntil(600, 5000);
    // An upper bound only, as the two rocks may run out and leave meanwhile; the unchanged spawn
    // time proves that no new one came.
    EXPECT_LE(game->asteroids.size(), 2u);
    EXPECT_EQ(game->lastRockTime, 517u);
}

TEST_F(World, BackgroundStreamsThreeStarsAFrameAndNebulaeNowAndThen)
{
    frame(16);
    // 750 stars are there from the start and the first update adds a batch of three.
    ASSERT_EQ(game->stars.size(), 753u);
    EXPECT_EQ(game->nebulae.size(), 1u) << "the first nebula comes in the first update";
    EXPECT_GE(game->nebulaInterval, 3500u);
    EXPECT_LE(game->nebulaInterval, 10999u);
    const Nebula &cloud = game->nebulae.front();
    EXPECT_EQ(cloud.startPosition.Y, 1500.0f);
    EXPECT_EQ(cloud.startPosition.Z, 300.0f);

    frame(18);
    EXPECT_EQ(game->stars.size(), 753u) << "a batch needs more than 2 ms";
    float widest = -1000.0f;
    // Starts at 19, 3 ms after the batch at 16, and then steps by 16, so each of the 312 frames
    // brings a batch.
    for (irr::u32 t = 19; t < 5000; t += 16) {
        frame(t);
        auto it = game->stars.end();
        // Walks back from the end of the list, where the newest batch lies: i is the star's place
        // in the batch, so 0 is the first one added.
        for (int i = 2; i >= 0; --i) {
            --it;
            EXPECT_EQ(it->startPosition.Y, 900.0f);
            EXPECT_EQ(it->startPosition.Z, 200.0f);
            EXPECT_GE(it->startPosition.X, -700.0f);
            if (i == 0) {
                EXPECT_LE(it->startPosition.X, 1049.0f);
                widest = std::max(widest, it->startPosition.X);
            } else {
                EXPECT_LE(it->startPosition.X, 699.0f);
            }
        }
    }
    EXPECT_GT(widest, 699.0f) << "the first star of a batch reaches further right";

    game->backgroundOn = false;
    const std::size_t stars = game->stars.size();
    frame(6000);
    EXPECT_EQ(game->stars.size(), stars);
}

TEST_F(World, FinishedBodiesLeaveTheSceneOnTime)
{
    game->backgroundOn = false;
    game->rocksOn = false;
    // With the background off only the 750 starting stars remain. They stay through 15000 and go
    // at 15001, each taking one scene node with it.
    frame(15000);
    EXPECT_EQ(game->stars.size(), 750u) << "not over at 15000";
    const std::size_t before = sceneNodeCount();
    frame(15001);
    EXPECT_TRUE(game->stars.empty()) << "all of a row removed in one update";
    EXPECT_EQ(sceneNodeCount(), before - 750);
}

TEST_F(World, DestroyedRocksExplodeAndScoreButFinishedOnesDoNot)
{
    game->rocksOn = false;
    game->backgroundOn = false;
    frame(100);
    game->asteroids.push_back(Asteroid(irr::core::vector3df(0, 400, 0), 100));
    game->asteroids.push_back(Asteroid(irr::core::vector3df(200, 400, 0), 100));
    game->asteroids.push_back(Asteroid(irr::core::vector3df(-200, 400, 0), 100));
    frame(116);
    auto it = game->asteroids.begin();
    it->destroyed = true; // shot down
    // Read before the update, which removes the rock from the list.
    const int points = it->pointValue;
    ++it;
    it->destroyed = true;
    // The rock started at 100, so at 132 it is 32 ms old, past its 10. Being over outweighs being
    // destroyed: it leaves without points, explosion or sound.
    it->duration = 10; // and over at the same time
    frame(132);
    EXPECT_EQ(game->asteroids.size(), 1u);
    EXPECT_EQ(game->score, points);
    ASSERT_EQ(game->explosions.size(), 1u);
    ASSERT_EQ(game->sfx.explosionSources.size(), 1u);
    EXPECT_TRUE(game->sfx.explosionSources.front()->isPlaying());

    // Limits count from the explosion's own start: the emitter goes after more than 100 ms, the
    // explosion itself after more than 1500.
    const irr::u32 made = game->explosions.front().startTime;
    frame(made + 100);
    EXPECT_FALSE(game->explosions.front().emitterDeleted);
    frame(made + 101);
    EXPECT_TRUE(game->explosions.front().emitterDeleted);
    frame(made + 1500);
    EXPECT_EQ(game->explosions.size(), 1u);
    frame(made + 1501);
    EXPECT_TRUE(game->explosions.empty());
}

// However fast a machine runs the game, and so however many explosions sound
// at once in its wall time, one effect never holds more than its cap of
// voices: a frame of 40 destroyed rocks, and 40 more the next frame.
TEST_F(World, ExplosionSoundsNeverPassTheirCap)
{
    game->rocksOn = false;
    game->backgroundOn = false;
    frame(100);
    const std::size_t count = 40;
    for (irr::u32 f = 0; f < 2; ++f) {
        SCOPED_TRACE(f);
        for (std::size_t i = 0; i < count; ++i)
            game->asteroids.push_back(
                Asteroid(irr::core::vector3df(-300.0f + 15.0f * static_cast<float>(i), 400, 0), 100));
        // Rounds run at 116 and 132, then 148 and 164. The first 40 explosions are only 32 ms old
        // at the end, so the list holds 80 while the voices stay at the cap.
        frame(116 + 32 * f);
        for (Asteroid &rock : game->asteroids)
            rock.destroyed = true;
        frame(132 + 32 * f);
        EXPECT_TRUE(game->asteroids.empty());
        EXPECT_EQ(game->explosions.size(), count * (f + 1)) << "every rock still explodes";
        ASSERT_EQ(game->sfx.explosionSources.size(), SoundEffect::voiceCap);
        for (cAudio::IAudioSource *voice : game->sfx.explosionSources)
            EXPECT_TRUE(voice->isPlaying());
    }
}

TEST_F(World, HitSpraysStopAfter100AndLeaveAfter1000Milliseconds)
{
    frame(100);
    // Started at 100, so 200 and 1100 are exactly at the limits and 201 and 1101 are the first
    // times past them.
    game->hitSprays.push_back(BulletHitSpray(irr::core::vector3df(0, 200, 0), 100));
    frame(200);
    EXPECT_FALSE(game->hitSprays.front().emitterDeleted);
    frame(201);
    EXPECT_TRUE(game->hitSprays.front().emitterDeleted);
    frame(1100);
    EXPECT_EQ(game->hitSprays.size(), 1u);
    frame(1101);
    EXPECT_TRUE(game->hitSprays.empty());
}

// Clearing comes after spawning within one update, so the new rock goes too. Cleared rocks give no
// points and no explosions, and the request resets itself.
TEST_F(World, ClearRequestRemovesEveryRockIncludingOneJustSpawned)
{
    framesUntil(16, 3000);
    ASSERT_GT(game->asteroids.size(), 3u);
    const std::size_t explosions = game->explosions.size();
    game->lastRockTime = 0; // a rock is due in the same update
    game->clearRocks = true;
    frame(3016);
    EXPECT_EQ(game->lastRockTime, 3016u) << "a rock was spawned";
    EXPECT_TRUE(game->asteroids.empty());
    EXPECT_FALSE(game->clearRocks);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->explosions.size(), explosions);
}

// A rock's position is recorded before the frame is drawn, so the first entry is still the origin
// and the second shows the start height near 900.
TEST_F(World, ShotsAndRocksRecordOnePositionPerUpdate)
{
    frame(16);
    ASSERT_EQ(game->asteroids.size(), 1u);
    const Asteroid &rock = game->asteroids.front();
    ASSERT_EQ(rock.positions.size(), 1u);
    EXPECT_EQ(rock.positions[0], irr::core::vector3df(0, 0, 0)) << "not drawn yet at its first update";
    frame(32);
    ASSERT_EQ(rock.positions.size(), 2u);
    EXPECT_NEAR(rock.positions[1].Y, 900.0f, 10.0f);
    EXPECT_TRUE(game->stars.front().positions.empty()) << "background bodies record nothing";
}
