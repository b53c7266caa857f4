#include "harness.h"

#include "rock_predictors.h"

#include <cmath>
#include <map>
#include <vector>

// The play benchmark's scripted players foresee the rocks; what they foresee
// is checked here against where the engine really puts them.
class RockPredictors : public GameTest
{
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        startGame();
        frame(16);
    }

    // A game of the mode with rocks in flight, the ship far below the field
    // where none can ram it; returns the time of the last frame.
    irr::u32 rocksInFlight(irr::EKEY_CODE start)
    {
        keyDown(start);
        frame(32);
        keyUp(start);
        game->ship->setPosition(irr::core::vector3df(0.0f, -3000.0f, 0.0f));
        irr::u32 now = 32;
        for (; now < 8000; now += step)
            frame(now + step);
        return now;
    }

    // The rocks that stay in flight for the next `ms`.
    std::vector<Asteroid *> lasting(irr::u32 now, irr::u32 ms)
    {
        std::vector<Asteroid *> rocks;
        for (Asteroid &rock : game->asteroids)
            if (rock.startTime + rock.duration > now + ms + 100 && rock.positions.size() > 20)
                rocks.push_back(&rock);
        return rocks;
    }

    const irr::u32 step = 16;
};

class RockPredictorsInMode : public RockPredictors, public ::testing::WithParamInterface<irr::EKEY_CODE>
{
};

TEST_P(RockPredictorsInMode, TheExactPathIsWhereTheEngineDrawsEachRock)
{
    const irr::EKEY_CODE start = GetParam(); // of the game: S for Storm, N for Classic
    irr::u32 now = rocksInFlight(start);
    const std::vector<Asteroid *> rocks = lasting(now, 1500);
    ASSERT_GE(rocks.size(), 5u);
    std::vector<ExactRockPath> paths;
    for (Asteroid *rock : rocks) {
        paths.emplace_back(*rock);
        ASSERT_TRUE(paths.back().known());
    }
    for (const irr::u32 end = now + 1500; now < end;) {
        now += step;
        const std::vector<irr::core::vector3df> foreseen = [&] {
            std::vector<irr::core::vector3df> at;
            at.reserve(paths.size());
            for (const ExactRockPath &path : paths)
                at.push_back(path.at(now));
            return at;
        }();
        frame(now);
        for (std::size_t i = 0; i < rocks.size(); ++i)
            ASSERT_EQ(foreseen[i], rocks[i]->getPosition()) << "rock " << i << " at " << now;
    }
}

INSTANTIATE_TEST_SUITE_P(RockPredictors, RockPredictorsInMode,
                         ::testing::Values(irr::KEY_KEY_S, irr::KEY_KEY_N), keyCaseName);

// A sighting 200 ms old is the place the engine drew that long ago, moving
// as it moved in the frame before; carried on in a straight line, it strays
// from the rock only as the rock's speed changes.
TEST_F(RockPredictors, ASightingIsTheEnginesPlaceOfThenCarriedOnInAStraightLine)
{
    const irr::u32 delay = 12; // frames of 16 ms: about 200 ms
    keyDown(irr::KEY_KEY_S);
    frame(32);
    keyUp(irr::KEY_KEY_S);
    game->ship->setPosition(irr::core::vector3df(0.0f, -3000.0f, 0.0f));
    // Every rock's drawn place, frame by frame.
    std::map<const Asteroid *, std::map<irr::u32, irr::core::vector3df>> drawn;
    irr::u32 now = 32;
    for (; now < 14000; now += step) {
        frame(now + step);
        for (Asteroid &rock : game->asteroids)
            drawn[&rock][now + step] = rock.getPosition();
    }
    const auto inField = [this](const irr::core::vector3df &p) {
        return p.Y >= game->fieldMinY && p.Y <= game->fieldMaxY;
    };
    std::vector<Asteroid *> rocks;
    std::vector<SeenRock> seen;
    for (Asteroid *rock : lasting(now, 1000)) {
        const SeenRock s = seeRock(*rock, now, step, delay, inField);
        if (!s.seen)
            continue;
        EXPECT_EQ(s.time, now - delay * step);
        const auto &places = drawn.at(rock);
        EXPECT_EQ(s.at, places.at(s.time));
        EXPECT_EQ(s.perMs, (places.at(s.time) - places.at(s.time - step)) / static_cast<irr::f32>(step));
        const auto anywhere = [](const irr::core::vector3df &) { return true; };
        EXPECT_EQ(seeRock(*rock, now, step, 0, anywhere).at, rock->getPosition()) << "the latest";
        rocks.push_back(rock);
        seen.push_back(s);
    }
    ASSERT_GE(rocks.size(), 3u);
    // The engine's spline along a path of length L flown in d ms changes
    // speed by at most 6 L / d^2 per ms: a straight line from a sighting
    // (its motion taken over one frame) strays from the rock by no more than
    // that change carried over the time since.
    const irr::u32 seenAt = now - delay * step;
    bool strayed = false;
    for (const irr::u32 end = now + 800; now < end;) {
        now += step;
        frame(now);
        for (std::size_t i = 0; i < rocks.size(); ++i) {
            const Asteroid &rock = *rocks[i];
            const irr::f32 length = (rock.points[2] - rock.points[1]).getLength();
            const irr::f32 change =
                6.0f * length / (static_cast<irr::f32>(rock.duration) * static_cast<irr::f32>(rock.duration));
            const irr::f32 since = static_cast<irr::f32>(now - seenAt) + static_cast<irr::f32>(step);
            const irr::f32 off = (seen[i].atTime(now) - rocks[i]->getPosition()).getLength();
            EXPECT_LE(off, change * since * since / 2.0f + 0.01f) << "rock " << i << " at " << now;
            strayed = strayed || off > 1.0f;
        }
    }
    EXPECT_TRUE(strayed) << "the paths do change speed";
}
