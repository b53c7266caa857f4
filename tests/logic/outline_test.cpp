/*
 * Checks outlines in three stages: the hull and touch functions on small polygons, the outlines of
 * the ship and rocks in a started game, and whole frames in which a rock beside the ship does or
 * does not cost the ship. The corner cases start a game by key, wait until the shield is down,
 * then place a rock relative to the ship. Times passed to `frame` rise through a test: 16, 32,
 * 4600, 4616.
 */
#include "harness.h"

#include "assets/manifest.h"
#include "entities/outline.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// Sums the cross products of neighbouring corners, the modulo joining the last to the first, and
// halves the sum. The sign gives the direction: a 4 by 4 square taken counter-clockwise sums to
// 32, so 16; clockwise it would be -16.
irr::f32 area(const Outline &o)
{
    irr::f32 twice = 0.0f;
    for (std::size_t i = 0; i < o.size(); ++i) {
        const irr::core::vector2df &p = o[i], &q = o[(i + 1) % o.size()];
        twice += p.X * q.Y - q.X * p.Y;
    }
    return twice / 2.0f;
}
} // namespace

TEST(ConvexHull, KeepsTheCornersCounterClockwiseAndDropsWhatLiesInside)
{
    // Besides two inner points, the input holds (4, 2) on an edge and (0, 0) twice; neither may
    // add a corner.
    const Outline hull = convexHull({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {1, 3}, {4, 2}, {0, 0}});
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_FLOAT_EQ(area(hull), 16.0f) << "positive: counter-clockwise";
}

TEST(OutlinesTouch, ApartAcrossAGapTouchingAtAnEdgeOrOverlapping)
{
    const Outline square = convexHull({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    const Outline diamond = convexHull({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
    const irr::core::vector3df o(0, 0, 0);
    EXPECT_TRUE(outlinesTouch(square, o, square, {1.5f, 0.5f, 0}));
    EXPECT_TRUE(outlinesTouch(square, o, square, {2.0f, 0.0f, 0})) << "edges that meet";
    EXPECT_FALSE(outlinesTouch(square, o, square, {2.01f, 0.0f, 0}));
    // Their boxes overlap at the corner; the diamond's point does not reach it.
    EXPECT_FALSE(outlinesTouch(square, o, diamond, {1.8f, 1.8f, 0}));
    // From the square's corner (1, 1) to the diamond's centre is 0.4 on each axis, 0.8 together
    // and within its reach of 1; at 1.8 it was 1.6.
    EXPECT_TRUE(outlinesTouch(square, o, diamond, {1.4f, 1.4f, 0}));
    EXPECT_FALSE(outlinesTouch(Outline(), o, square, o)) << "no outline, no picture";
}

class Outlines : public GameTest
{
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        startGame();
        frame(16);
    }

    // A failed assertion here returns only from this helper, and the calling test runs on.
    void start(irr::EKEY_CODE key)
    {
        keyDown(key);
        frame(32);
        keyUp(key);
        game->rocksOn = false;
        game->backgroundOn = false;
        frame(4600); // the shield is over
        ASSERT_FALSE(game->ship->shieldUp);
    }

    // A rock of the smallest size whose place is `offset` from the ship's,
    // drawn and recorded as the world update does.
    Asteroid &rockBeside(const irr::core::vector3df &offset, irr::u32 now)
    {
        const irr::core::vector3df at = game->ship->getPosition() + offset;
        game->asteroids.push_back(Asteroid(at, now, 0.0f, 0));
        Asteroid &rock = game->asteroids.back();
        rock.health = 1000;
        // Drawing animates the scene at the timer's time, so the time is set first and the
        // position recorded last.
        device->getTimer()->setTime(now);
        smgr->drawAll();
        rock.addPosition();
        return rock;
    }
};

TEST_F(Outlines, TheShipsAndARocksOutlinesComeFromTheirModelsAsDrawn)
{
    start(irr::KEY_KEY_S);
    const Outline &ship = game->ship->outline();
    ASSERT_GE(ship.size(), 3u);
    // A full box would give 1, and a clockwise outline a negative share.
    const irr::f32 shipShare = area(ship) / (game->ship->width * game->ship->height);
    EXPECT_GT(shipShare, 0.2f);
    EXPECT_LT(shipShare, 0.8f) << "the ship fills well under its box";
    // The turned model: the ship points up the screen, its nose above the middle.
    const auto top = std::max_element(ship.begin(), ship.end(), [](auto &a, auto &b) { return a.Y < b.Y; });
    EXPECT_GT(top->Y, 10.0f);

    for (int size : {0, Asteroid::largestSize}) {
        SCOPED_TRACE(size);
        game->asteroids.push_back(Asteroid(irr::core::vector3df(0, 300, 0), 5000, 0.0f, size));
        Asteroid &rock = game->asteroids.back();
        const Outline &outline = rock.outline();
        ASSERT_GE(outline.size(), 3u);
        irr::f32 reach = 0.0f;
        for (const irr::core::vector2df &p : outline)
            reach = std::max({reach, std::fabs(p.X), std::fabs(p.Y)});
        // The models are some 20 units across, drawn 3 to 4.7 times that:
        // inside the hit box, and filling much of it.
        EXPECT_LE(reach, rock.width / 2.0f + 0.5f);
        // For a box 60 wide, the furthest point must lie between 21 and 30.5 from the centre on
        // one axis.
        EXPECT_GT(reach, rock.width / 2.0f * 0.7f);
        EXPECT_EQ(&rock.outline(), &outline) << "made once";
    }
}

struct OutlineCase {
    irr::EKEY_CODE start;
    irr::core::vector3df offset;
    bool lost;
};

class OutlinesAtCorner : public Outlines, public ::testing::WithParamInterface<OutlineCase>
{
};

// The rock's box overlaps the ship's at a corner, where neither picture is.
TEST_P(OutlinesAtCorner, AStormShipIsLostWhereThePicturesMeetAndAClassicOneWhereTheBoxesDo)
{
    const OutlineCase &c = GetParam();
    start(c.start);
    Asteroid &rock = rockBeside(c.offset, 4610);
    const irr::core::vector3df at = rock.getPosition();
    // Makes sure the boxes do meet, 53 being under 25 + 30, so a ship that survives owes it to the
    // outlines and not to distance.
    ASSERT_TRUE(collidingBoxes(at, at, rock.width, rock.height, game->ship->getPosition(),
                               game->ship->getPosition(), 50, 50));
    frame(4616);
    EXPECT_EQ(!game->ship->alive, c.lost);
}

// Boxes of 50 and 60: 55 apart on both axes they just meet at the corners.
INSTANTIATE_TEST_SUITE_P(Outlines, OutlinesAtCorner,
                         ::testing::Values(OutlineCase{irr::KEY_KEY_S, {53, 53, 0}, false},
                                           OutlineCase{irr::KEY_KEY_N, {53, 53, 0}, true},
                                           OutlineCase{irr::KEY_KEY_S, {0, 30, 0}, true},
                                           OutlineCase{irr::KEY_KEY_S, {-53, -53, 0}, false}),
                         [](const ::testing::TestParamInfo<OutlineCase> &test) {
                             // Test names take no minus sign, so it is spelled out: {-53, -53}
                             // becomes StormAtMinus53_Minus53.
                             return std::string(test.param.start == irr::KEY_KEY_S ? "Storm" : "Classic") +
                                    "At" + (test.param.offset.X < 0 ? "Minus" : "") +
                                    std::to_string(static_cast<int>(std::fabs(test.param.offset.X))) + "_" +
                                    (test.param.offset.Y < 0 ? "Minus" : "") +
                                    std::to_string(static_cast<int>(std::fabs(test.param.offset.Y)));
                         });
