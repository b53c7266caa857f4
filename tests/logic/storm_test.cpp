/*
 * Plays games frame by frame with scripted keys and chosen clock times, and checks what sets Storm
 * apart from Classic: its button and label, slanting rocks that split, its spawn pace, a longer
 * shield blink and a start place kept clear. The Storm fixture brings a game to the menu. Its
 * helpers start a mode by key, put a weakened rock above the ship and fire until that rock counts
 * as destroyed, and the parameterised suites build on them. Tests also set the game's fields and
 * call SpawnRock directly, so most steps depend on the frame run just before them.
 */
#include "harness.h"

#include "ui/menu_ids.h"

#include <algorithm>
#include <cmath>
#include <string>

class Storm : public GameTest
{
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        startGame();
        // The menu gets one frame at 16 ms with no key down, so a test's first press, mostly at
        // 100, is a new one.
        frame(16);
    }

    void startWith(irr::EKEY_CODE key, irr::u32 now)
    {
        // The key is down for the single frame at now, which starts the game. The game meets the
        // release in whatever frame the test runs next.
        keyDown(key);
        frame(now);
        keyUp(key);
    }

    // A Storm game with no rocks of its own, so that a test's rocks are alone.
    void quietStorm(irr::u32 now)
    {
        startWith(irr::KEY_KEY_S, now);
        // This stops the game's own spawning; rocks a test adds to the list are still moved, shot
        // and split.
        game->rocksOn = false;
    }

    // A rock of the given size above the ship's guns, one shot from destroyed.
    Asteroid &rockAboveGuns(irr::u32 now, int size, irr::f32 y = 300.0f)
    {
        // X is 0, the ship's own column as it stands at (0, 50), so shots fired from the start
        // place meet the rock without any steering.
        game->asteroids.push_back(Asteroid(irr::core::vector3df(0.0f, y, 0.0f), now, 0.0f, size));
        Asteroid &rock = game->asteroids.back();
        // One hit is now enough, but the size is left alone, since points and splitting still
        // follow from it.
        rock.health = 1;
        return rock;
    }

    // Fires until the only rock is destroyed and the world update has taken
    // it; returns the time of that update, and where the rock was last.
    irr::u32 shootUntilGone(irr::u32 now, irr::core::vector3df *lastPlace = nullptr)
    {
        keyDown(irr::KEY_KEY_Z);
        irr::u32 end = now + 3000;
        // The step of 16 is added once more after the frame that destroyed the rock. If that frame
        // ran at 616, the loop ends with now at 632, and now - 16 gives 616 back.
        for (; now < end && game->gameResult.rocksDestroyed == 0; now += 16) {
            frame(now);
            // Read only while the rock still stands: after the destroying frame the front of the
            // list may be a piece, or the list may be empty. The place kept is therefore that of
            // the frame before.
            if (lastPlace && game->gameResult.rocksDestroyed == 0)
                *lastPlace = game->asteroids.front().getPosition();
        }
        keyUp(irr::KEY_KEY_Z);
        EXPECT_EQ(game->gameResult.rocksDestroyed, 1) << "the shots never destroyed the rock";
        return now - 16;
    }
};

TEST_F(Storm, ItsButtonStandsBesideNewGameAndTheOthersKeepTheirPlaces)
{
    irr::gui::IGUIElement *root = env->getRootGUIElement();
    irr::gui::IGUIElement *storm = root->getElementFromId(stormButtonId, true);
    ASSERT_NE(storm, nullptr);
    const irr::core::rect<irr::s32> newGame =
        root->getElementFromId(newGameButtonId, true)->getAbsolutePosition();
    // The older buttons are held to exact pixels. Storm's is measured only against New Game's: to
    // the right of it, with the same top and bottom.
    EXPECT_EQ(newGame, irr::core::rect<irr::s32>(160, 342, 328, 376));
    EXPECT_EQ(root->getElementFromId(controlsButtonId, true)->getAbsolutePosition(),
              irr::core::rect<irr::s32>(160, 402, 319, 436));
    EXPECT_EQ(root->getElementFromId(quitButtonId, true)->getAbsolutePosition(),
              irr::core::rect<irr::s32>(160, 462, 236, 496));
    const irr::core::rect<irr::s32> box = storm->getAbsolutePosition();
    EXPECT_GT(box.UpperLeftCorner.X, newGame.LowerRightCorner.X);
    EXPECT_EQ(box.UpperLeftCorner.Y, newGame.UpperLeftCorner.Y);
    EXPECT_EQ(box.LowerRightCorner.Y, newGame.LowerRightCorner.Y);
}

// S goes down in the pause after a Classic game and stays down while the menu returns, so the menu
// meets a key that is already held. Only a press made after a release may start Storm.
TEST_F(Storm, AnSHeldFromTheLastGameStartsNothingUntilPressedAgain)
{
    startWith(irr::KEY_KEY_N, 100);
    keyDown(irr::KEY_ESCAPE);
    frame(116);
    keyUp(irr::KEY_ESCAPE);
    frame(132);
    ASSERT_EQ(game->gameState, 2);
    keyDown(irr::KEY_KEY_S); // steering down as the game ended
    framesUntil(148, 2400);
    EXPECT_EQ(game->gameState, 0) << "the menu came back and stays";
    keyUp(irr::KEY_KEY_S);
    // A frame with the key up comes between the two presses; the release by itself must not start
    // a game either.
    frame(2416);
    EXPECT_EQ(game->gameState, 0);
    keyDown(irr::KEY_KEY_S);
    frame(2432);
    EXPECT_EQ(game->gameState, 1);
    EXPECT_EQ(game->modeState.mode, stormMode);
}

TEST_F(Storm, TheHudNamesTheModePlayedUnderTheScore)
{
    const std::vector<irr::gui::IGUIImage *> labels = game->hud->modeLabels();
    ASSERT_EQ(labels.size(), gameModes.size());
    for (irr::gui::IGUIImage *label : labels)
        EXPECT_FALSE(label->isVisible());
    // Every mode, the last one first: a label left from a game before would show.
    for (std::size_t shown = gameModes.size(); shown-- > 0;) {
        SCOPED_TRACE(gameModes[shown].name);
        // Taken from the engine's timer, so each game begins 100 ms after the last frame of the
        // one before.
        const irr::u32 at = device->getTimer()->getTime() + 100;
        game->BeginGame(at, shown);
        frame(at + 16);
        for (std::size_t m = 0; m < labels.size(); ++m)
            EXPECT_EQ(labels[m]->isVisible(), m == shown);
        const irr::core::rect<irr::s32> label = labels[shown]->getAbsolutePosition();
        EXPECT_EQ(label.LowerRightCorner.X, 800 - 50) << "right-aligned with the score's digits";
        EXPECT_EQ(label.UpperLeftCorner.Y,
                  game->hud->scoreLabel()->getAbsolutePosition().LowerRightCorner.Y + 4);
        // The two edges checked above would also fit an empty box.
        EXPECT_GT(label.getWidth(), 0);
    }
}

TEST_F(Storm, RocksCrossTheFieldSlantwiseFromAboveToBelowIt)
{
    startWith(irr::KEY_KEY_S, 100);
    // The ship far below the field, where no rock's path comes, so that
    // none of the watched rocks is rammed away.
    game->ship->setPosition(irr::core::vector3df(0.0f, -2000.0f, 0.0f));
    const irr::f32 width = game->fieldMaxX - game->fieldMinX;
    irr::f32 widest = 0.0f;
    // Above the longest flight allowed below, 14999, so the first rock already replaces it.
    irr::u32 shortest = 15000;
    int left = 0, right = 0;
    // Pointers to rocks are kept while hundreds more are added, so this needs a container that
    // does not move its elements as it grows.
    std::vector<Asteroid *> watched;
    for (int i = 0; i < 400; ++i) {
        game->SpawnRock(200);
        Asteroid &rock = game->asteroids.back();
        // After the lead-in: the path's first and last points.
        const irr::core::vector3df from = rock.points[1], to = rock.points[2];
        ASSERT_GE(from.X, game->fieldMinX);
        ASSERT_LE(from.X, game->fieldMaxX);
        ASSERT_GE(to.X, game->fieldMinX);
        ASSERT_LE(to.X, game->fieldMaxX);
        ASSERT_GT(from.Y, game->fieldMaxY) << "starts above the field";
        ASSERT_LT(to.Y, game->fieldMinY) << "ends below it";
        ASSERT_FLOAT_EQ(from.Y - to.Y, 1400.0f);
        const irr::f32 drift = to.X - from.X;
        // The half unit leaves room for float rounding.
        ASSERT_LE(std::fabs(drift), storm::reach * width + 0.5f);
        ASSERT_GE(rock.duration, storm::shortestFlight);
        ASSERT_LE(rock.duration, 14999u);
        shortest = std::min(shortest, rock.duration);
        widest = std::max(widest, std::fabs(drift));
        (drift < 0 ? left : right) += 1;
        if (i < 20)
            watched.push_back(&rock);
    }
    // The limits inside the loop would also hold if the rocks hardly drifted. These totals show
    // that the 400 draws use nearly the whole reach, come near the shortest flight and go both
    // ways.
    EXPECT_GT(widest, (storm::reach - 0.05f) * width) << "the paths reach far to the side";
    EXPECT_LT(shortest, 4200u) << "the fastest cross in four seconds";
    EXPECT_GT(left, 100);
    EXPECT_GT(right, 100);

    // The engine carries each along its line, sideways as it falls.
    for (irr::u32 t = 200; t <= 200 + storm::shortestFlight; t += 100) {
        frame(t);
        for (Asteroid *rock : watched) {

            const irr::core::vector3df at = rock->getPosition();
            // The share of the fall already done, from the rock's height: 700 units below its
            // start it is 0.5, and the rock must then be half its drift to the side.
            const irr::f32 along = (rock->points[1].Y - at.Y) / 1400.0f;
            EXPECT_NEAR(at.X, rock->points[1].X + along * rock->drift, 2.0f);
            EXPECT_GE(at.X, game->fieldMinX - 1.0f);
            EXPECT_LE(at.X, game->fieldMaxX + 1.0f);
        }
    }
}

TEST_F(Storm, ClassicRocksStillFallStraightFromTheirOldRange)
{
    startWith(irr::KEY_KEY_N, 100);
    for (int i = 0; i < 200; ++i) {
        game->SpawnRock(200);
        const Asteroid &rock = game->asteroids.back();
        // Compared exactly, not nearly: a Classic path has one X for both its ends.
        ASSERT_EQ(rock.points[2].X, rock.points[1].X);
        ASSERT_GE(rock.points[1].X, -550.0f);
        ASSERT_LE(rock.points[1].X, 549.0f);
    }
}

// The menu's rocks after a Storm game fall as the menu's always did.
TEST_F(Storm, OutsideAStormGameRocksFollowClassicsRule)
{
    startWith(irr::KEY_KEY_S, 100);
    keyDown(irr::KEY_ESCAPE);
    frame(116);
    keyUp(irr::KEY_ESCAPE);
    // Long enough for the pause after the game to pass and the menu to return.
    framesUntil(132, 2400);
    ASSERT_EQ(game->gameState, gamestate::menu);
    ASSERT_TRUE(menuUp());
    irr::f32 least = 0.0f, most = 0.0f;
    for (int i = 0; i < 200; ++i) {
        game->SpawnRock(2400);
        const Asteroid &rock = game->asteroids.back();
        ASSERT_EQ(rock.points[2].X, rock.points[1].X) << "straight down";
        ASSERT_GE(rock.points[1].X, -550.0f);
        ASSERT_LE(rock.points[1].X, 549.0f);
        least = std::min(least, rock.points[1].X);
        most = std::max(most, rock.points[1].X);
    }
    // A Storm path starts within the field, so starts beyond both edges show that the mode just
    // played no longer decides.
    EXPECT_LT(least, game->fieldMinX) << "from Classic's whole range, wider than the field";
    EXPECT_GT(most, game->fieldMaxX);
}

TEST_F(Storm, ALargeRockShotDownLeavesTwoHalfSizePiecesPartingToBothSides)
{
    quietStorm(100);
    rockAboveGuns(200, Asteroid::largestSize);
    irr::core::vector3df lastPlace;
    // The first shooting frame is at 216, one step after the rock's start at 200.
    const irr::u32 gone = shootUntilGone(216, &lastPlace);
    ASSERT_EQ(game->asteroids.size(), 2u);
    const Asteroid &a = game->asteroids.front();
    const Asteroid &b = game->asteroids.back();
    for (const Asteroid *piece : {&a, &b}) {
        EXPECT_EQ(piece->size, Asteroid::largestSize / 2);
        // Its own size's rules: 999 of 2000 gives 19 hit points, 120 points.
        EXPECT_EQ(piece->health, 19);
        EXPECT_EQ(piece->pointValue, 120);
        // For size 999 this is 60 * (1 + 0.2854), about 77.13 units.
        EXPECT_NEAR(piece->width, 60.0f * (1.0f + 0.999f * 2.0f / 7.0f), 0.01f);
        EXPECT_TRUE(piece->points[1].equals(lastPlace, 0.01f)) << "starts at the rock's last place";
        // The pieces start in the very update that removes the rock, with no frame between.
        EXPECT_EQ(piece->startTime, gone);
        EXPECT_LT(piece->points[2].Y, game->fieldMinY);
        EXPECT_GE(piece->points[2].X, game->fieldMinX);
        EXPECT_LE(piece->points[2].X, game->fieldMaxX);
    }
    // Either piece may come first in the list, so the lesser and the greater drift are compared,
    // not a and b.
    EXPECT_LT(std::min(a.drift, b.drift), -50.0f);
    EXPECT_GT(std::max(a.drift, b.drift), 50.0f);
    EXPECT_EQ(game->score, 150) << "the large rock's own points";
}

// One way for a rock to end without pieces: mode picks the start key, size is given to the rock,
// and byShip has the ship ram it instead of shooting it. The text in what becomes part of the
// test's name.
struct UnsplitCase {
    const char *what;
    std::size_t mode;
    int size;
    bool byShip;
};

class StormUnsplit : public Storm, public ::testing::WithParamInterface<UnsplitCase>
{
};

// Each case takes away one condition of a split: enough size, a shot as the cause, or Storm as the
// mode.
TEST_P(StormUnsplit, SmallRocksRocksTheShipDestroysAndClassicRocksDoNotSplit)
{
    const UnsplitCase &c = GetParam();
    startWith(c.mode == stormMode ? irr::KEY_KEY_S : irr::KEY_KEY_N, 100);
    game->rocksOn = false;
    if (c.byShip) {
        moveMouse(400, 300); // the ship in the middle of the field
        frame(184);
        // At 200 the shield a game starts with is still up. The helper takes no size, so size and
        // health are set on the new rock before the next frame can bring the hit.
        dropRockOnShip(200);
        game->asteroids.back().size = c.size;
        game->asteroids.back().health = 1;
        framesUntil(200, 400);
    } else {
        rockAboveGuns(200, c.size);
        shootUntilGone(216);
    }
    // Both checks are needed: the count shows the rock was destroyed and did not just leave, the
    // empty list that no pieces took its place.
    EXPECT_EQ(game->gameResult.rocksDestroyed, 1);
    EXPECT_TRUE(game->asteroids.empty());
}

INSTANTIATE_TEST_SUITE_P(Storm, StormUnsplit,
                         ::testing::Values(UnsplitCase{"SmallRock", stormMode, 999, false},
                                           UnsplitCase{"LargeRockTheShieldedShipRams", stormMode, 1999, true},
                                           UnsplitCase{"LargeClassicRock", classicMode, 1999, false}),
                         [](const ::testing::TestParamInfo<UnsplitCase> &test) { return test.param.what; });

// The rocks a game spawns in its first minute at a frame rate, the ship kept
// whole so that the pace runs on; with the frame times each one came at.
struct Spawns {
    int count = 0;
    // The time of the frame that showed a spawn, and the time the game itself put in lastRockTime
    // for it. They agree where the pace counts from the frame.
    std::vector<irr::u32> frames, noted;
};

class StormPace : public Storm
{
  protected:
    // A fresh game each time: a test may compare two.
    Spawns playAMinute(irr::EKEY_CODE start, double fps)
    {
        // SetUp has already run before the test body, so that game is taken down first; the final
        // TearDown then ends the one made here.
        TearDown();
        SetUp();
        startWith(start, 100);
        game->backgroundOn = false;
        Spawns spawns;
        irr::u32 last = game->lastRockTime;
        for (int i = 1;; ++i) {
            // Worked out from i each time, so the cut-off fractions never add up: at 144 frames a
            // second the first frame is at 106 and the 144th at exactly 1100.
            const irr::u32 t = 100 + static_cast<irr::u32>(i * 1000.0 / fps);
            if (t > 60100)
                break;
            // Refilled before each frame, so that hits cannot add up to a lost ship.
            game->ship->health = 1 << 30;
            frame(t);
            // A spawn is seen as a change of lastRockTime, so a frame counts once at most, however
            // many rocks it added.
            if (game->lastRockTime != last) {
                last = game->lastRockTime;
                ++spawns.count;
                spawns.frames.push_back(t);
                spawns.noted.push_back(last);
            }
        }
        EXPECT_EQ(game->ship->lives, 2);
        return spawns;
    }
};

class StormPaceAtRate : public StormPace, public ::testing::WithParamInterface<double>
{
};

namespace
{

std::string rateCaseName(const ::testing::TestParamInfo<double> &info)
{
    // The cast turns 30.0 into 30, since a test name may not hold a decimal point.
    return std::to_string(static_cast<int>(info.param)) + "fps";
}

} // namespace

TEST_P(StormPaceAtRate, StormSpawnsAsManyRocksAsAt60)
{
    const Spawns at60 = playAMinute(irr::KEY_KEY_S, 60.0);
    EXPECT_GT(at60.count, 100);
    const Spawns other = playAMinute(irr::KEY_KEY_S, GetParam());
    // One rock more or less is allowed, as a spawn close to the end of the minute can fall on
    // either side of it.
    EXPECT_NEAR(other.count, at60.count, 1);
}

INSTANTIATE_TEST_SUITE_P(OtherRates, StormPaceAtRate, ::testing::Values(30.0, 144.0), rateCaseName);

class ClassicPaceAtRate : public StormPace, public ::testing::WithParamInterface<double>
{
};

TEST_P(ClassicPaceAtRate, SpawnsAtTheFrameThatFindsARockDue)
{
    const Spawns classic = playAMinute(irr::KEY_KEY_N, GetParam());
    EXPECT_GT(classic.count, 100);
    // At 30 frames a second the first frames are at 133 and 166: a rock due between them appears
    // at 166, and the wait for the next begins there.
    EXPECT_EQ(classic.noted, classic.frames) << "each spawn counts from its own frame";
}

INSTANTIATE_TEST_SUITE_P(Rates, ClassicPaceAtRate, ::testing::Values(30.0, 60.0, 144.0), rateCaseName);

// Its pieces come no faster than the rock was falling (as the engine moves
// them, measured from frame to frame), and the pace the game counts on for
// that is the engine's own.
TEST_F(Storm, APiecesFirstSpeedIsNoMoreThanItsRocksLast)
{
    quietStorm(100);
    Asteroid &rock = rockAboveGuns(200, Asteroid::largestSize, 420.0f);
    irr::core::vector3df before, last;
    keyDown(irr::KEY_KEY_Z);
    irr::u32 now = 216;
    for (; now < 3000 && game->gameResult.rocksDestroyed == 0; now += 16) {
        // Places are read before frame(now) runs, so last belongs to now - 16 and before to the
        // frame ahead of that. Speeds are compared after 300 because before begins as a zero
        // vector, not a place.
        if (!rock.destroyed) {
            before = last;
            last = rock.getPosition();
            if (now > 300) {
                const irr::f32 measured = (last - before).getLength() / 16.0f;
                EXPECT_NEAR(rock.speedAt(now - 16), measured, measured * 0.02f) << now;
            }
        }
        frame(now);
    }
    keyUp(irr::KEY_KEY_Z);
    // The loop has ended, so these are still the rock's last two places, 16 ms apart.
    const irr::f32 rockSpeed = (last - before).getLength() / 16.0f;
    ASSERT_EQ(game->asteroids.size(), 2u);
    std::vector<irr::core::vector3df> first;
    frame(now);
    for (Asteroid &piece : game->asteroids)
        first.push_back(piece.getPosition());
    frame(now + 16);
    std::size_t i = 0;
    for (Asteroid &piece : game->asteroids) {
        // Matches places by order in the list, which holds as long as both pieces stay in it over
        // the two frames.
        const irr::core::vector3df moved = piece.getPosition() - first[i++];
        EXPECT_LE(moved.getLength() / 16.0f, rockSpeed * 1.01f);
        EXPECT_GT(std::fabs(moved.X), 0.2f * moved.getLength()) << "parting sideways";
        EXPECT_TRUE(piece.piece);
    }
}

struct CloseShotCase {
    irr::f32 y;
    std::size_t pieces;
};

class StormShotAt : public Storm, public ::testing::WithParamInterface<CloseShotCase>
{
};

TEST_P(StormShotAt, ARockShotCloseToTheShipDoesNotSplit)
{
    const CloseShotCase &c = GetParam();
    quietStorm(100);
    rockAboveGuns(200, Asteroid::largestSize, c.y);
    irr::core::vector3df lastPlace;
    shootUntilGone(216, &lastPlace);
    // Checks the case itself: the rock must have been shot on the side of splitClearance that its
    // expected count assumes. From 170 it starts 120 units above the ship, from 320 it starts 270.
    EXPECT_EQ((lastPlace - game->ship->getPosition()).getLength() >
                  game->modeState.stormFigures.splitClearance,
              c.pieces > 0);
    EXPECT_EQ(game->asteroids.size(), c.pieces);
}

// The ship stands at (0, 50): the rock is shot some 100 or 250 units away.
INSTANTIATE_TEST_SUITE_P(Storm, StormShotAt,
                         ::testing::Values(CloseShotCase{170.0f, 0u}, CloseShotCase{320.0f, 2u}),
                         [](const ::testing::TestParamInfo<CloseShotCase> &test) {
                             return "RockAtY" + std::to_string(static_cast<int>(test.param.y));
                         });

TEST_F(Storm, TheSThatStartedItSteersNothingUntilLetGo)
{
    // Unlike startWith, the key stays down after the start frame.
    keyDown(irr::KEY_KEY_S);
    frame(100);
    ASSERT_EQ(game->modeState.mode, stormMode);
    game->rocksOn = false;
    framesUntil(116, 500);
    EXPECT_EQ(game->ship->getPosition(), irr::core::vector3df(0, 50, 0)) << "held from the menu";
    keyUp(irr::KEY_KEY_S);
    frame(516);
    keyDown(irr::KEY_KEY_S);
    frame(532);
    // One frame of 16 ms at 0.55 units a millisecond is 8.8 units, so Y goes from 50 to 41.2.
    EXPECT_NEAR(game->ship->getPosition().Y, 50.0f - 16 * 0.55f, 1e-3f) << "pressed again, it steers";
    keyUp(irr::KEY_KEY_S);
}

struct BlinkCase {
    irr::EKEY_CODE start;
    irr::u32 since; // ms since the game began
    bool shown;
};

class StormShieldBlink : public Storm, public ::testing::WithParamInterface<BlinkCase>
{
};

TEST_P(StormShieldBlink, ItsShieldBlinksForItsLastSecondClassicsForHalfOfOne)
{
    const BlinkCase &c = GetParam();
    startWith(c.start, 100);
    game->rocksOn = false;
    frame(100 + c.since);
    // A hidden shield must be one that blinks, not one that has run out.
    ASSERT_TRUE(game->ship->shieldUp);
    EXPECT_EQ(game->ship->shieldNode->isVisible(), c.shown);
}

// The shield ends soon after 4496. Storm's is still steady at 3496 and already dark at 3560, where
// Classic's is steady; at 4072 both are in their blinking time and dark.
INSTANTIATE_TEST_SUITE_P(
    Storm, StormShieldBlink,
    ::testing::Values(BlinkCase{irr::KEY_KEY_S, 3496, true}, BlinkCase{irr::KEY_KEY_S, 3560, false},
                      BlinkCase{irr::KEY_KEY_S, 3688, true}, BlinkCase{irr::KEY_KEY_S, 4072, false},
                      BlinkCase{irr::KEY_KEY_S, 4496, true}, BlinkCase{irr::KEY_KEY_N, 3560, true},
                      BlinkCase{irr::KEY_KEY_N, 4072, false}),
    [](const ::testing::TestParamInfo<BlinkCase> &test) {
        return std::string(test.param.start == irr::KEY_KEY_S ? "Storm" : "Classic") + "At" +
               std::to_string(test.param.since);
    });

// Paths are straight, from y = 900 down by 1400: where one is at the ship's height.
TEST_F(Storm, NoRockComesAcrossTheStartPlaceWhileTheShieldIsUp)
{
    startWith(irr::KEY_KEY_S, 100);
    game->rocksOn = false;
    const auto acrossStart = [](const Asteroid &rock) {
        const irr::core::vector3df from = rock.points[1], to = rock.points[2];
        // Finds X at the ship's height, 50, by the share of the fall done there: 850 of 1400,
        // about 0.607. A path from X -200 to 300 passes at about 103.6.
        return from.X + (to.X - from.X) * (from.Y - 50.0f) / (from.Y - to.Y);
    };
    // The largest rock's box and the ship's side by side.
    const irr::f32 apart = 94.27f / 2.0f + 25.0f;
    for (bool shielded : {true, false}) {
        SCOPED_TRACE(shielded);
        if (!shielded)
            frame(4700);
        ASSERT_EQ(game->ship->shieldUp, shielded);
        int crossing = 0;
        for (int i = 0; i < 300; ++i) {
            const std::size_t before = game->asteroids.size();
            // Both rounds spawn with the same time, so the ship's shield is what differs between
            // them.
            game->SpawnRock(4700);
            // The start place must be kept clear by choosing another path, not by leaving the rock
            // out.
            ASSERT_EQ(game->asteroids.size(), before + 1);
            crossing += std::fabs(acrossStart(game->asteroids.back())) <= apart ? 1 : 0;
        }
        if (shielded)
            EXPECT_EQ(crossing, 0);
        else
            EXPECT_GT(crossing, 20) << "later they come anywhere";
        game->clearRocks = true;
        frame(4701);
    }
}
