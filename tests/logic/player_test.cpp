/*
 * Runs the game frame by frame on a clock the tests set, and checks what input, time and
 * collisions do to the ship, the shots, the rocks and the texts. The fixture begins a game at 1000
 * ms with rocks and background off; a test then places what it needs, gives input that the next
 * frame acts on, calls frame(time) and reads the game's state directly. Times must not run
 * backwards, since steps, gun pauses and shields are measured from their differences. The later
 * tests hold L to check the scene dump, using the program-wide count of fsync calls.
 */
#include "harness.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace
{
// Atomic, so that a sync from another thread would be counted without a race. It is not set back
// between tests, so a test compares it with a reading of its own.
std::atomic<int> fsyncCalls{0};
} // namespace

// Every fsync of this program is counted, then made as usual.
extern "C" int fsync(int fd)
{
    ++fsyncCalls;
    // The system call is made directly, because fsync by name would be this very function and
    // would call itself without end.
    return static_cast<int>(syscall(SYS_fsync, fd));
}

// A game in progress with nothing falling unless a test puts it there.
class Play : public GameTest
{
  protected:
    // One frame passes before N goes down, and the frame at start is the one that sees the key and
    // begins the game. N is let go again so that no test begins with it held.
    void SetUp() override
    {
        GameTest::SetUp();
        startGame();
        frame(16);
        keyDown(irr::KEY_KEY_N);
        frame(start);
        keyUp(irr::KEY_KEY_N);
        // With these off, the rocks in the list are the ones a test adds, and exact counts and
        // health values can be expected.
        game->rocksOn = false;
        game->backgroundOn = false;
    }

    // Puts the ship at p without a mouse movement.
    void shipAt(const irr::core::vector3df &p) { game->ship->setPosition(p); }

    // A rock at p now, drawn and recorded as two world updates would have.
    Asteroid &rockAt(const irr::core::vector3df &p, irr::u32 now, float side = 60.0f)
    {
        // Tests keep the returned reference while they add another rock, so the list must be a
        // container whose push_back leaves earlier elements where they are.
        game->asteroids.push_back(Asteroid(p, now));
        Asteroid &rock = game->asteroids.back();
        rock.width = rock.height = side;
        settle(now);
        rock.addPosition();
        rock.addPosition();
        return rock;
    }

    // Does for a shot what rockAt does for a rock. The reference holds only until a frame removes
    // the shot, so tests read it before the world update that follows a hit.
    Bullet &shotAt(const irr::core::vector3df &p, irr::u32 now)
    {
        game->bullets.push_back(Bullet(p, now));
        Bullet &shot = game->bullets.back();
        settle(now);
        shot.addPosition();
        shot.addPosition();
        return shot;
    }

    // Irrlicht animates its nodes to the timer's time as it draws them, so the clock is set first;
    // after drawAll it would come too late for the new node.
    void settle(irr::u32 now)
    {
        device->getTimer()->setTime(now);
        smgr->drawAll();
    }

    // The time of the game's first frame, from which the tests count their own times.
    const irr::u32 start = 1000;
};

TEST_F(Play, TextsStartAtZeroAndTwo)
{
    EXPECT_EQ(std::wstring(game->scoreText->getText()), L"0");
    EXPECT_EQ(std::wstring(game->livesText->getText()), L"2");
    // The texts change in a frame, not with the field, so one is run before reading. A score below
    // zero must keep its sign.
    game->score = -30;
    frame(start + 16);
    EXPECT_EQ(std::wstring(game->scoreText->getText()), L"-30");
}

// The expected values follow 1000 / sqrt(2t), with t in seconds since the last life began or was
// lost: 1000 / sqrt(2) = 707.1 after 1 s, 1000 / sqrt(9) = 333.3 after 4.5 s, and infinity at t =
// 0.
TEST_F(Play, RockPaceShrinksWithTheTimeSinceTheLastLife)
{
    EXPECT_EQ(game->rockInterval, std::numeric_limits<float>::infinity()) << "first frame of a game";
    frame(start + 1000);
    EXPECT_NEAR(game->rockInterval, 707.1f, 0.05f);
    frame(start + 4500);
    EXPECT_NEAR(game->rockInterval, 333.3f, 0.05f);
    frame(start + 60000);
    EXPECT_NEAR(game->rockInterval, 91.3f, 0.05f);
    // The loss restarts t, so 16 ms later the interval is 1000 / sqrt(0.032) = 5590.2 instead of
    // about 91.
    game->ship->deleteShip(start + 60000);
    frame(start + 60016);
    EXPECT_NEAR(game->rockInterval, 5590.2f, 0.05f) << "a lost ship slows the rocks down";
}

// The ship moves 550 units a second in a field of X -350 to 350 and Y 0 to 500. A step is refused
// only once the ship is past a bound, so from 500 it still reaches 511, and there it stays.
TEST_F(Play, KeysStepTheShipAndStopOneStepPastTheBounds)
{
    struct Case {
        irr::core::vector3df from;
        std::vector<irr::EKEY_CODE> keys;
        irr::core::vector3df to;
    };
    // Opposite keys do not cancel: up wins over down and left over right, as 200 to 211 and 10 to
    // -1 show. Past the bound the winning key is refused and the other one acts, so 511 with both
    // keys goes back to 500.
    const Case cases[] = {
        {{0, 500, 0}, {irr::KEY_UP}, {0, 511, 0}},
        {{0, 511, 0}, {irr::KEY_KEY_W}, {0, 511, 0}},
        {{0, 511, 0}, {irr::KEY_UP, irr::KEY_DOWN}, {0, 500, 0}},
        {{0, 200, 0}, {irr::KEY_KEY_W, irr::KEY_KEY_S}, {0, 211, 0}},
        {{0, 0, 0}, {irr::KEY_DOWN}, {0, -11, 0}},
        {{0, -11, 0}, {irr::KEY_KEY_S}, {0, -11, 0}},
        {{-350, 100, 0}, {irr::KEY_LEFT}, {-361, 100, 0}},
        {{-361, 100, 0}, {irr::KEY_KEY_A, irr::KEY_KEY_D}, {-350, 100, 0}},
        {{10, 100, 0}, {irr::KEY_LEFT, irr::KEY_RIGHT}, {-1, 100, 0}},
        {{350, 100, 0}, {irr::KEY_KEY_D}, {361, 100, 0}},
        {{361, 100, 0}, {irr::KEY_RIGHT}, {361, 100, 0}},
        {{100, 100, 0}, {irr::KEY_UP, irr::KEY_RIGHT}, {111, 111, 0}},
    };
    irr::u32 now = start;
    for (const Case &c : cases) {
        shipAt(c.from);
        for (irr::EKEY_CODE k : c.keys)
            keyDown(k);
        now += 20; // delta 0.02 s: 11 units a step
        frame(now);
        for (irr::EKEY_CODE k : c.keys)
            keyUp(k);
        const irr::core::vector3df at = game->ship->getPosition();
        EXPECT_NEAR(at.X, c.to.X, 1e-3f) << "from " << c.from.X << ", " << c.from.Y;
        EXPECT_NEAR(at.Y, c.to.Y, 1e-3f) << "from " << c.from.X << ", " << c.from.Y;
    }
}

// A stalled machine or a dragged window makes one long frame: the ship may end
// up no further past a bound than the step of a 50 ms frame takes it.
TEST_F(Play, LongFramesCarryTheShipNoFurtherThanAStepPastTheBounds)
{
    struct Case {
        irr::u32 ms;
        irr::core::vector3df from;
        irr::EKEY_CODE key;
        irr::core::vector3df to;
    };
    // A 50 ms step is 27.5 units, which puts the limits at 527.5, -27.5 and 377.5 either side.
    // Short of them a long frame counts in full: 100 ms from 242 gives 55 units and ends at 297,
    // while from 490 it would reach 545 and is held at 527.5.
    const Case cases[] = {
        {2000, {0, 242, 0}, irr::KEY_UP, {0, 527.5f, 0}},
        {50, {0, 500, 0}, irr::KEY_UP, {0, 527.5f, 0}},
        {100, {0, 242, 0}, irr::KEY_UP, {0, 297, 0}},
        {100, {0, 490, 0}, irr::KEY_KEY_W, {0, 527.5f, 0}},
        {2000, {0, 300, 0}, irr::KEY_DOWN, {0, -27.5f, 0}},
        {2000, {0, 100, 0}, irr::KEY_LEFT, {-377.5f, 100, 0}},
        {2000, {0, 100, 0}, irr::KEY_KEY_D, {377.5f, 100, 0}},
        {40, {340, 100, 0}, irr::KEY_RIGHT, {362, 100, 0}},
    };
    irr::u32 now = start;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.ms) + " ms from " + std::to_string(c.from.X) + ", " +
                     std::to_string(c.from.Y));
        shipAt(c.from);
        keyDown(c.key);
        now += c.ms;
        frame(now);
        keyUp(c.key);
        const irr::core::vector3df at = game->ship->getPosition();
        EXPECT_NEAR(at.X, c.to.X, 1e-3f);
        EXPECT_NEAR(at.Y, c.to.Y, 1e-3f);
    }
}

// The 800 x 600 window maps onto the field with Y turned over: x = 200 gives -350 + 200 * 700 /
// 800 = -175, and y = 300 gives 500 - 300 * 500 / 600 = 250. A pointer outside the window counts
// as being on its edge.
TEST_F(Play, MouseMovementPlacesTheShipUnderThePointer)
{
    struct Case {
        irr::s32 x, y;
        float toX, toY;
    };
    for (const Case &c : {Case{400, 540, 0, 50}, Case{0, 0, -350, 500}, Case{800, 600, 350, 0},
                          Case{-40, 700, -350, 0}, Case{900, -5, 350, 500}, Case{200, 300, -175, 250}}) {
        moveMouse(c.x, c.y);
        keyDown(irr::KEY_UP); // dropped in a frame where the mouse moved
        frame(start + 16);
        keyUp(irr::KEY_UP);
        EXPECT_NEAR(game->ship->getPosition().X, c.toX, 1e-3f) << c.x << ", " << c.y;
        EXPECT_NEAR(game->ship->getPosition().Y, c.toY, 1e-3f) << c.x << ", " << c.y;
    }
    // An unmoved mouse leaves the keys in charge again, from that place.
    keyDown(irr::KEY_KEY_A);
    // 20 ms after the last frame, hence one step of 11 units.
    frame(start + 36);
    EXPECT_NEAR(game->ship->getPosition().X, -175.0f - 11.0f, 1e-3f);
}

// A pair needs more than 100 ms since the last one. Six frames of 16 ms make 96, so the seventh,
// at 112, is the first that fires.
TEST_F(Play, GunsFireAPairAtMostEvery100Milliseconds)
{
    keyDown(irr::KEY_KEY_Z);
    std::vector<irr::u32> pairs;
    irr::u32 now = start;
    for (int i = 0; i < 30; ++i) {
        now += 16;
        const std::size_t before = game->bullets.size();
        frame(now);
        if (game->bullets.size() > before) {
            EXPECT_EQ(game->bullets.size(), before + 2);
            pairs.push_back(now);
        }
    }
    // With fewer pairs there would be hardly a gap to compare, and the loop below could pass
    // having checked nothing.
    ASSERT_GE(pairs.size(), 3u);
    for (std::size_t i = 1; i < pairs.size(); ++i)
        EXPECT_EQ(pairs[i] - pairs[i - 1], 112u) << "every 7th frame";

    keyUp(irr::KEY_KEY_Z);
    // Sets the last shot to a known time, so that the mouse button can be tried at exactly 100 and
    // 101 ms.
    game->lastShotTime = now;
    mouseButton(irr::EMIE_LMOUSE_PRESSED_DOWN);
    const std::size_t before = game->bullets.size();
    frame(now + 100);
    EXPECT_EQ(game->bullets.size(), before) << "100 ms is not enough";
    frame(now + 101);
    EXPECT_EQ(game->bullets.size(), before + 2);
}

// Pins the order within a frame: key step, shots, then the mouse. The step takes the ship from
// (100, 100) to (100, 111), the pair leaves 22 to either side and 45 above, at Y 156, and only
// then does the pointer put the ship at Y 50.
TEST_F(Play, ShotsLeaveFromTheKeySteppedPosition)
{
    shipAt(irr::core::vector3df(100, 100, 0));
    moveMouse(400, 540); // places the ship at (0, 50) in this frame
    keyDown(irr::KEY_UP);
    keyDown(irr::KEY_KEY_Z);
    frame(start + 20);
    ASSERT_EQ(game->bullets.size(), 2u);
    EXPECT_EQ(game->bullets.front().startPosition, irr::core::vector3df(122, 156, -6));
    EXPECT_EQ(game->bullets.back().startPosition, irr::core::vector3df(78, 156, -6));
    EXPECT_NEAR(game->ship->getPosition().Y, 50.0f, 1e-3f);
}

TEST_F(Play, OneShotHurtsTwoRocksInTheSameFrame)
{
    const irr::u32 now = start + 500;
    Asteroid &first = rockAt(irr::core::vector3df(0, 300, 0), now);
    Asteroid &second = rockAt(irr::core::vector3df(10, 300, 0), now);
    // Enough health to outlive the hit, which costs 2, so both rocks can still be read afterwards.
    first.health = second.health = 20;
    shotAt(irr::core::vector3df(5, 300, 0), now);
    frame(now + 1);
    EXPECT_EQ(first.health, 18);
    EXPECT_EQ(second.health, 18) << "a destroyed shot still hits";
    EXPECT_EQ(game->hitSprays.size(), 2u);
    EXPECT_TRUE(game->bullets.front().destroyed);
    frame(now + 2);
    EXPECT_TRUE(game->bullets.empty()) << "the world update of the next frame removed it";
}

// The shield of the game's first seconds is still up here. The rock loses 5 in each frame of
// contact, however often it was hit before, and the ship stays alive with both lives.
TEST_F(Play, ShieldedShipCostsARockFiveAFrameAndLosesNothing)
{
    shipAt(irr::core::vector3df(0, 300, 0));
    const irr::u32 now = start + 100;
    Asteroid &rock = rockAt(irr::core::vector3df(0, 300, 0), now, 90.0f);
    rock.health = 100;
    for (int i = 1; i <= 3; ++i) {
        frame(now + 16 * static_cast<irr::u32>(i));
        EXPECT_EQ(rock.health, 100 - 5 * i);
    }
    EXPECT_TRUE(game->ship->alive);
    EXPECT_EQ(game->ship->lives, 2);
}

// Follows three losses to the end of the game. A new ship comes more than 1500 ms after a loss,
// its shield falls more than 4500 ms after that same loss, and the end state gives way after more
// than 2000 ms.
TEST_F(Play, LossRespawnShieldAndGameOver)
{
    // An ASSERT failing in here leaves only the lambda, not the test. The rock's health of 100
    // keeps it whole under the shots fired while Z is held.
    auto lose = [&](irr::u32 now) {
        ASSERT_TRUE(game->ship->alive);
        ASSERT_FALSE(game->ship->shieldUp);
        shipAt(irr::core::vector3df(50, 200, 0));
        rockAt(irr::core::vector3df(50, 200, 0), now - 10, 80.0f).health = 100;
        const std::size_t explosions = game->explosions.size();
        frame(now);
        EXPECT_FALSE(game->ship->alive);
        EXPECT_FALSE(game->ship->destroyed);
        EXPECT_EQ(game->ship->eventTime, now);
        EXPECT_EQ(game->explosions.size(), explosions + 1);
        ASSERT_NE(game->sfx.youDieSource, nullptr);
        EXPECT_TRUE(game->sfx.youDieSource->isPlaying()) << "the ship-lost sound";
        game->asteroids.clear(); // out of the way, nodes and all
    };

    frame(start + 4501); // the first shield is over
    keyDown(irr::KEY_KEY_Z);
    lose(start + 6000);
    EXPECT_EQ(game->ship->lives, 1);
    const std::size_t shots = game->bullets.size();
    // 200 ms after the loss the guns would be due again, so only the missing ship can hold them
    // back.
    frame(start + 6200);
    EXPECT_EQ(game->bullets.size(), shots) << "a lost ship does not fire";
    frame(start + 7500);
    EXPECT_FALSE(game->ship->alive);
    frame(start + 7501);
    EXPECT_TRUE(game->ship->alive);
    EXPECT_TRUE(game->ship->shieldUp);
    frame(start + 10501);
    EXPECT_FALSE(game->ship->shieldUp);
    keyUp(irr::KEY_KEY_Z);

    lose(start + 12000);
    frame(start + 13600);
    frame(start + 16600);
    lose(start + 18000);
    // Lives count the ships in reserve, 2, 1, 0, so the third loss brings -1, which the text shows
    // as 0.
    EXPECT_EQ(game->ship->lives, -1);
    EXPECT_EQ(game->gameState, 2) << "the frame that lost the last ship ended the game";
    EXPECT_EQ(std::wstring(game->livesText->getText()), L"0");
    frame(start + 20000);
    EXPECT_EQ(game->gameState, 2);
    frame(start + 20001);
    EXPECT_EQ(game->gameState, 0);
}

// The pointer already where a new ship's warp puts it: the engine reports no
// movement, and the ship must be placed all the same, and be hit.
TEST_F(Play, TheNextShipStartsAtItsStartPlaceWhenThePointerDoesNotMove)
{
    moveMouse(400, 540); // the field's (0, 50)
    frame(start + 16);
    frame(start + 4501); // the first shield is over
    auto lose = [&](irr::u32 now) {
        ASSERT_TRUE(game->ship->alive);
        ASSERT_FALSE(game->ship->shieldUp);
        // Placed from the ship's own position, as here the pointer decides where the ship is.
        rockAt(game->ship->getPosition() + irr::core::vector3df(0, 20, 0), now - 10, 80.0f).health = 100;
        frame(now);
        EXPECT_FALSE(game->ship->alive) << "lost at " << now;
        game->asteroids.clear();
    };
    lose(start + 5000);
    frame(start + 6501);
    ASSERT_TRUE(game->ship->alive) << "the next ship";
    EXPECT_EQ(game->ship->getPosition(), irr::core::vector3df(0, 50, 0));
    ASSERT_NE(game->ship->shipNode, nullptr);
    EXPECT_EQ(game->ship->shipNode->getPosition(), irr::core::vector3df(0, 50, 0));
    EXPECT_EQ(game->ship->shieldNode->getPosition(), irr::core::vector3df(0, 60, 0));
    frame(start + 6517);
    EXPECT_EQ(game->ship->getPosition(), irr::core::vector3df(0, 50, 0)) << "no key, no movement";
    frame(start + 9501); // its shield is over
    lose(start + 10000);
    EXPECT_EQ(game->ship->lives, 0);
}

// The origin's rule is for rocks not yet placed; a live ship is always placed.
TEST_F(Play, AShipAtTheExactOriginIsHitLikeAnywhereElse)
{
    frame(start + 4501);
    moveMouse(400, 600); // the bottom middle of the window: the field's origin
    frame(start + 4505);
    ASSERT_EQ(game->ship->getPosition(), irr::core::vector3df(0, 0, 0));
    // Half a unit off the origin, because a rock exactly there would count as not yet placed and
    // could not hit.
    rockAt(irr::core::vector3df(0, 0.5f, 0), start + 4510, 90.0f).health = 100;
    frame(start + 4520);
    EXPECT_FALSE(game->ship->alive);
    EXPECT_EQ(game->ship->lives, 1);
}

// The first press is followed step by step to tell release from press; the helper then holds a key
// for two frames, so a toggle in each held frame would show as well.
TEST_F(Play, RAndBToggleOnRelease)
{
    irr::u32 now = start;
    auto holdAndLetGo = [&](irr::EKEY_CODE key) {
        keyDown(key);
        frame(now += 16);
        frame(now += 16);
        keyUp(key);
        frame(now += 16);
    };
    keyDown(irr::KEY_KEY_R);
    frame(now += 16);
    EXPECT_FALSE(game->rocksOn) << "set off by the fixture; holding changes nothing";
    keyUp(irr::KEY_KEY_R);
    frame(now += 16);
    EXPECT_TRUE(game->rocksOn);
    holdAndLetGo(irr::KEY_KEY_R);
    EXPECT_FALSE(game->rocksOn);
    holdAndLetGo(irr::KEY_KEY_B);
    EXPECT_TRUE(game->backgroundOn);
    holdAndLetGo(irr::KEY_KEY_B);
    EXPECT_FALSE(game->backgroundOn);
}

TEST_F(Play, LDumpsTheSceneInEveryFrameItIsHeld)
{
    keyDown(irr::KEY_KEY_L);
    testing::internal::CaptureStdout();
    for (irr::u32 i = 1; i <= 5; ++i)
        frame(start + 16 * i);
    const std::string out = testing::internal::GetCapturedStdout();
    keyUp(irr::KEY_KEY_L);
    EXPECT_EQ(out, "Debug\nDebug\nDebug\nDebug\nDebug\n");
    // The engine writes its scene files in wide characters: keep the ASCII.
    std::string scene;
    // A wide '<' is one byte 0x3C and otherwise zeros, so dropping the zeros leaves text that can
    // be searched.
    for (char c : dir->read("debug.irr"))
        if (c > 0)
            scene += c;
    EXPECT_NE(scene.find("<irr_scene>"), std::string::npos);
    EXPECT_NE(scene.find("type=\"billBoard\""), std::string::npos) << "the starfield is in it";
}

TEST_F(Play, TheSceneDumpIsNotSyncedToDisk)
{
    // Each frame's 40 MB dump waited for the disk: frames of 0.4 s while L was held.
    const int before = fsyncCalls;
    keyDown(irr::KEY_KEY_L);
    testing::internal::CaptureStdout();
    frame(start + 16);
    frame(start + 32);
    testing::internal::GetCapturedStdout();
    keyUp(irr::KEY_KEY_L);
    EXPECT_EQ(fsyncCalls, before);
    EXPECT_NE(dir->read("debug.irr").size(), 0u);
    // The settings still are, as a file that must outlive a crash.
    Settings().write();
    EXPECT_EQ(fsyncCalls, before + 1);
}

TEST_F(Play, TheSceneDumpReplacesALinkInItsPlace)
{
    dir->write("victim", "keep me\n");
    // Opening debug.irr for writing would follow the link and overwrite victim, so the dump has to
    // put a new file in the link's place. The relative names need the test's folder as working
    // directory.
    ASSERT_EQ(symlink("victim", "debug.irr"), 0);
    keyDown(irr::KEY_KEY_L);
    testing::internal::CaptureStdout();
    frame(start + 16);
    testing::internal::GetCapturedStdout();
    keyUp(irr::KEY_KEY_L);
    EXPECT_EQ(dir->read("victim"), "keep me\n");
    EXPECT_FALSE(std::filesystem::is_symlink("debug.irr"));
    EXPECT_NE(dir->read("debug.irr").size(), 0u);
}
