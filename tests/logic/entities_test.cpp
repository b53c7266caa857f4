/*
 * Checks the moving bodies of the game: their paths over time, the nodes their copies share, their
 * hit points and the sizes drawn from the random generator. A body is built at a point and a start
 * time, drawAt() moves it along its path, and deleteAnimated() takes its nodes out of the scene,
 * which destroying the object does not do. Tests of random values seed the generator, repeat the
 * constructor's draws in the same order, then seed it again and build the real body.
 */
#include "scene.h"

#include "entities/Asteroid.h"
#include "entities/Bullet.h"
#include "entities/Nebula.h"
#include "entities/Star.h"

#include <functional>
#include <limits>

namespace
{

// One row for each class that flies a path. offset is the signed distance in Y from the starting
// point to the last one, and a duration of 0 marks a random one, which is not compared.
struct Kind {
    const char *name;
    float offset;
    irr::u32 duration;
    std::function<void(irr::core::vector3df, irr::u32, std::function<void(Animated &)>)> make;
};

// Hides the concrete class so that one loop can test all four. The body lives on this stack frame,
// so the callback must not keep a reference to it and has to remove its nodes itself.
template <typename T>
void withBody(irr::core::vector3df at, irr::u32 start, const std::function<void(Animated &)> &use)
{
    T body(at, start);
    use(body);
}

const Kind kinds[] = {
    {"Bullet", 700.0f, 1800, withBody<Bullet>},
    {"Asteroid", -1400.0f, 0, withBody<Asteroid>},
    {"Star", -1400.0f, 15000, withBody<Star>},
    {"Nebula", -2400.0f, 17000, withBody<Nebula>},
};

} // namespace

class Paths : public SceneTest
{
};

TEST_F(Paths, BodiesPassTheirFirstPointAtStartAndTheLastAtTheEnd)
{
    const irr::core::vector3df at(37.0f, 410.0f, 5.0f);
    for (const Kind &kind : kinds) {
        // Start times below the duration give a negative animator start.
        for (irr::u32 start : {0u, 1000u, 123456u}) {
            SCOPED_TRACE(std::string(kind.name) + " made at " + std::to_string(start));
            kind.make(at, start, [&](Animated &body) {
                if (kind.duration != 0) {
                    EXPECT_EQ(body.duration, kind.duration);
                }
                ASSERT_EQ(body.points.size(), 3u);
                const irr::core::vector3df last(at.X, at.Y + kind.offset, at.Z);
                // The lead-in point mirrors the last one about the start. A bullet made at Y 410
                // ends at 1110, so its first point is at -290.
                expectNear(body.points[0], at * 2.0f - last, 0.0f);
                expectNear(body.points[1], at, 0.0f);
                expectNear(body.points[2], last, 0.0f);

                // The animator began one segment early, so at the start time it has just reached
                // the second point. A bullet made at 1000 with 1800 to fly began at -800.
                drawAt(start);
                expectNear(body.getPosition(), at);
                drawAt(start + body.duration / 2);
                EXPECT_EQ(body.getPosition().X, at.X) << "the path is vertical";
                EXPECT_EQ(body.getPosition().Z, at.Z);
                drawAt(start + body.duration);
                expectNear(body.getPosition(), last);

                // The end itself still belongs to the flight, so a body can be seen at its last
                // point before it counts as finished a millisecond later.
                EXPECT_FALSE(body.finished(start + body.duration));
                EXPECT_TRUE(body.finished(start + body.duration + 1));
                body.deleteAnimated();
            });
        }
    }
}

TEST(AnimatorStart, LeadsTheBodyInByOneSegment)
{
    // The lead is the duration divided by the number of points less two. Three points give the
    // whole duration, four give half of it: 5000 - 3000 / 2 = 3500.
    EXPECT_EQ(animatorStartTime(20000, 1800, 3), 18200);
    EXPECT_EQ(animatorStartTime(1000, 15000, 3), -14000);
    EXPECT_EQ(animatorStartTime(0, 17000, 3), -17000);
    EXPECT_EQ(animatorStartTime(5000, 3000, 4), 3500);
    // Truncated toward zero, from the exact values.
    EXPECT_EQ(animatorStartTime(0, 7, 5), -2);
    // The difference is too large for a signed 32-bit number and wraps to -294968296, which the
    // animator's start time has to match bit for bit.
    EXPECT_EQ(animatorStartTime(4000000000u, 1000, 3), static_cast<irr::s32>(3999999000LL));
}

TEST_F(Paths, InitialStarfieldBodyIsInPlaceAtTimeZero)
{
    const irr::core::vector3df at(-650.0f, 990.0f, 200.0f);
    Star star(at, 0);
    drawAt(0);
    expectNear(star.getPosition(), at);
    drawAt(15000);
    expectNear(star.getPosition(), irr::core::vector3df(at.X, at.Y - 1400.0f, at.Z));
    star.deleteAnimated();
}

class Copies : public SceneTest
{
};

TEST_F(Copies, ShareNodesAndOnlyDeleteAnimatedRemovesThem)
{
    const std::size_t empty = nodeCount();
    {
        Bullet shot(irr::core::vector3df(0, 100, 0), 0);
        EXPECT_EQ(nodeCount(), empty + 2) << "a box and its light";
        std::list<Bullet> shots;
        shots.push_back(shot);
        {
            Bullet another = shot;
            // Both copies point to the same list of nodes, not to equal lists.
            EXPECT_EQ(another.nodes, shot.nodes);
        }
        EXPECT_EQ(nodeCount(), empty + 2) << "destroying copies leaves the body";
        // Removal through the copy in the list empties the shared list, so the first object sees
        // it too.
        shots.front().deleteAnimated();
        EXPECT_EQ(nodeCount(), empty) << "the light left with its box";
        EXPECT_TRUE(shot.nodes->empty()) << "removed for every copy";
    }
    EXPECT_EQ(nodeCount(), empty);
}

TEST_F(Copies, RecordedPositionsGiveTheOldPosition)
{
    Bullet shot(irr::core::vector3df(5, 100, 0), 0);
    drawAt(0);
    shot.addPosition();
    expectNear(shot.getOldPosition(), irr::core::vector3df(5, 100, 0));
    drawAt(1800);
    shot.addPosition();
    expectNear(shot.getOldPosition(), irr::core::vector3df(5, 100, 0));
    drawAt(1900);
    shot.addPosition();
    // The old position is the one recorded before the latest, or the single one there is. Here
    // that is the record made at 1800, at the path's end: 100 + 700 = 800.
    expectNear(shot.getOldPosition(), irr::core::vector3df(5, 800, 0));
    shot.deleteAnimated();
}

TEST(ItemHits, FollowTheDamageTable)
{
    struct Case {
        int health;
        std::vector<int> damage;
        int hitBy;
        int healthAfter;
        bool destroyed;
    };
    // The hit number picks an entry of the damage table, and numbers outside it, such as 4, -1 or
    // 7 here, take nothing off. Health may fall below zero, as in 1 - 50 = -49, and an item left
    // at zero or less is destroyed even if the hit did no damage.
    const Case cases[] = {
        {20, {0, 2, 5, 0}, 1, 18, false}, {2, {0, 2, 5, 0}, 1, 0, true},   {1, {0, 0, 0, 50}, 3, -49, true},
        {5, {0, 2, 5, 0}, 4, 5, false},   {5, {0, 2, 5, 0}, -1, 5, false}, {0, {0, 2, 5, 0}, 7, 0, true},
        {-3, {0, 2, 5, 0}, 2, -8, true},
    };
    for (const Case &c : cases) {
        Item item;
        item.health = c.health;
        item.damage = c.damage;
        EXPECT_EQ(item.isHit(c.hitBy), c.healthAfter);
        EXPECT_EQ(item.destroyed, c.destroyed) << c.health << " hit by " << c.hitBy;
    }
    Item rock;
    rock.health = 20;
    rock.damage = {0, 2, 5, 0};
    for (int shot = 0; shot < 10; ++shot)
        rock.isHit(1);
    EXPECT_EQ(rock.health, 0);
    EXPECT_TRUE(rock.destroyed);
    rock.health = 100;
    // Entry 0 takes nothing, so health stays at 100 while the flag set by the earlier hits
    // remains.
    rock.isHit(0);
    EXPECT_TRUE(rock.destroyed) << "never cleared again";
}

class Rocks : public SceneTest
{
};

TEST_F(Rocks, DrawSixNumbersInOrderAndScaleTheirHitData)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        // These draws must keep the constructor's order, because swapping two of them would give
        // each the other's value.
        const int duration = std::rand() % 10000 + 5000;
        const int model = std::rand() % 4;
        const int zAngle = std::rand() % 360;
        const int yAngle = std::rand() % 360;
        const int xAngle = std::rand() % 360;
        const int size = std::rand() % 2000;
        // The seventh number shows how far the generator has moved: a constructor that drew more
        // or fewer than six would leave a different one next.
        const int next = std::rand();
        (void)model;

        std::srand(seed);
        Asteroid rock(irr::core::vector3df(0, 900, 0), 1000);
        EXPECT_EQ(std::rand(), next) << "exactly six draws";

        // For a size of 700, f is 0.7 and g is 1.2, which gives 14 health, a width of 72 and 120
        // points.
        const long double f = static_cast<long double>(size) * 0.001;
        const long double g = 1.0L + f * 2.0L / 7.0L;
        EXPECT_EQ(rock.duration, static_cast<irr::u32>(duration));
        EXPECT_EQ(rock.health, static_cast<int>(20 * f));
        EXPECT_FLOAT_EQ(rock.width, static_cast<float>(60 * g));
        EXPECT_EQ(rock.width, rock.height);
        EXPECT_EQ(rock.pointValue, static_cast<int>(10 * g) * 10);
        irr::scene::ISceneNode *node = rock.nodes->back();
        EXPECT_NEAR(node->getScale().X, rock.width / 20.0f, 1e-4f);
        EXPECT_EQ(node->getRotation(),
                  irr::core::vector3df(static_cast<float>(xAngle), static_cast<float>(yAngle),
                                       static_cast<float>(zAngle)));
        // The largest size, 1999, gives 39.98 health, cut to 39, and a g of about 1.57, cut to 15
        // tens or 150 points.
        EXPECT_GE(rock.health, 0);
        EXPECT_LE(rock.health, 39);
        EXPECT_GE(rock.pointValue, 100);
        EXPECT_LE(rock.pointValue, 150);
        EXPECT_EQ(rock.damageNumber, 3);
        EXPECT_EQ(rock.damage, (std::vector<int>{0, 2, 5, 0}));
        rock.deleteAnimated();
    }
}

namespace
{
// The size is the sixth draw; a seed is found for each size wanted.
unsigned seedForSize(int size)
{
    // The search has no upper limit, so the size must lie in 0 to 1999 or it would never end.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        for (int draw = 0; draw < 5; ++draw)
            std::rand();
        if (std::rand() % 2000 == size)
            return seed;
    }
}
} // namespace

// Round sizes sit exactly on a hit point or a step of the points: they must
// land on it, not one below (ten shots destroy a rock of size 1000).
TEST_F(Rocks, RoundSizesGiveWholeHitPointsAndPoints)
{
    // Sizes 1 and 49 lie inside the first step and must give no health, and 1999 is the largest
    // that can be drawn.
    std::vector<int> sizes{1, 49, 1999};
    for (int s = 0; s < 2000; s += 50)
        sizes.push_back(s);
    for (int s = 350; s < 2000; s += 350)
        sizes.push_back(s);
    for (int size : sizes) {
        std::srand(seedForSize(size));
        Asteroid rock(irr::core::vector3df(0, 900, 0), 1000);
        const double side = 60.0 * (1.0 + size / 3500.0);
        // Whole-number division gives the expected steps without any rounding: size 1000 has 1000
        // / 50 = 20 health and 100 + 10 * 2 = 120 points.
        EXPECT_EQ(rock.health, size / 50) << "size " << size;
        EXPECT_EQ(rock.pointValue, 100 + 10 * (size / 350)) << "size " << size;
        EXPECT_NEAR(rock.width, side, 1e-4) << "size " << size;
        EXPECT_EQ(rock.height, rock.width);
        EXPECT_NEAR(rock.nodes->back()->getScale().X, side / 20.0, 1e-5) << "size " << size;
        rock.deleteAnimated();
    }
}

TEST_F(Rocks, WithoutTheirModelsStillFlyAndCanBeHit)
{
    // Destroys the old folder first. The assignment alone would build the new one while the old
    // still existed.
    dir.reset();
    dir = std::make_unique<WorkFolder>(); // no assets at all
    const std::size_t empty = nodeCount();
    Asteroid rock(irr::core::vector3df(100, 900, 0), 0);
    ASSERT_EQ(rock.nodes->size(), 1u);
    ASSERT_NE(rock.nodes->back(), nullptr);
    EXPECT_EQ(nodeCount(), empty + 1);
    drawAt(rock.duration);
    // The path does not depend on the model: 900 - 1400 = -500.
    expectNear(rock.getPosition(), irr::core::vector3df(100, -500, 0));
    EXPECT_GE(rock.width, 60.0f);
    rock.deleteAnimated();
    EXPECT_EQ(nodeCount(), empty);
}

TEST_F(Paths, ShotsAndBackdropAreBuiltAsDescribed)
{
    Bullet shot(irr::core::vector3df(1, 2, 3), 0);
    EXPECT_EQ(shot.width, 10.0f);
    EXPECT_EQ(shot.height, 40.0f);
    EXPECT_EQ(shot.health, 1);
    EXPECT_EQ(shot.damageNumber, 1);
    // A rock's damage number, 3, picks 50 here, far above the shot's single health point, while
    // the shot's number, 1, picks 2 from a rock's table.
    EXPECT_EQ(shot.damage, (std::vector<int>{0, 0, 0, 50}));
    irr::scene::ISceneNode *box = shot.nodes->back();
    EXPECT_EQ(box->getScale(), irr::core::vector3df(12, 48, 0));
    EXPECT_EQ(box->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    EXPECT_FALSE(box->getMaterial(0).Lighting);
    ASSERT_EQ(box->getChildren().size(), 1u);
    EXPECT_EQ((*box->getChildren().begin())->getType(), irr::scene::ESNT_LIGHT);

    for (unsigned seed : {3u, 9u, 27u}) {
        std::srand(seed);
        const int side = std::rand() % 5 + 2;
        // The star takes the first draw and the nebula the second, so the two must be built in
        // that order below.
        const int w = std::rand() % 1280;
        // The division drops the remainder: a width of 1279 gives a height of 799, not 799.375.
        const int h = w * 800 / 1280; // in whole units, as the game cuts it
        std::srand(seed);
        Star star(irr::core::vector3df(0, 0, 200), 0);
        Nebula nebula(irr::core::vector3df(0, 0, 300), 0);
        auto *glow = static_cast<irr::scene::IBillboardSceneNode *>(star.nodes->back());
        auto *cloud = static_cast<irr::scene::IBillboardSceneNode *>(nebula.nodes->back());
        EXPECT_EQ(glow->getSize(), irr::core::dimension2df(side, side));
        EXPECT_EQ(cloud->getSize(), irr::core::dimension2df(w, h));
        EXPECT_EQ(glow->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);
        EXPECT_EQ(cloud->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);
        star.deleteAnimated();
        nebula.deleteAnimated();
    }
    shot.deleteAnimated();
}
