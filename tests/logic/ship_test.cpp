/*
 * Drives one PlayerShip with hand-picked millisecond times and checks its shield, its loss and
 * return, and the scene nodes it owns. start() has to run first: it makes the nodes and sets
 * eventTime, from which both the shield and the wait for the next ship are measured. After that
 * update(now) moves the ship's state on and deleteShip(now) records a loss. Differences in
 * nodeCount() show that nodes go away, and that they do so once.
 */
#include "scene.h"

#include "entities/PlayerShip.h"

class Ship : public SceneTest
{
  protected:
    // The ship as a game start makes it.
    void start(irr::u32 now)
    {
        ship.init();
        ship.eventTime = now;
    }

    PlayerShip ship;
};

TEST_F(Ship, NewShipStartsShieldedAtItsStartPlace)
{
    // lives counts the ships still in reserve: losses take it from 2 to 1, 0 and -1, and only at
    // -1 does no ship come back.
    EXPECT_EQ(ship.lives, 2);
    EXPECT_EQ(ship.anchorNode, nullptr) << "construction makes no node";
    start(0);
    EXPECT_EQ(ship.health, 1);
    EXPECT_TRUE(ship.alive);
    EXPECT_TRUE(ship.shieldUp);
    EXPECT_FALSE(ship.destroyed);
    EXPECT_EQ(ship.getPosition(), irr::core::vector3df(0, 50, 0)) << "low in the middle of the field";
    EXPECT_EQ(ship.width, 50.0f);
    EXPECT_EQ(ship.damageNumber, 2);
    EXPECT_EQ(ship.damage, (std::vector<int>{0, 0, 0, 50}));
    ASSERT_NE(ship.shieldNode, nullptr);
    EXPECT_FLOAT_EQ(ship.shieldNode->getBoundingBox().getExtent().X, 120.0f);
    EXPECT_EQ(ship.shieldNode->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);
    if (ship.shipNode) {
        EXPECT_EQ(ship.shipNode->getRotation(), irr::core::vector3df(0, 180, 0));
        EXPECT_EQ(ship.shipNode->getMaterial(0).SpecularColor, irr::video::SColor(100, 100, 100, 255));
    }
}

TEST_F(Ship, ShieldHoldsFor4500MillisecondsAndGoesOnce)
{
    start(1000);
    const std::size_t withShield = nodeCount();
    // 5500 - 1000 is exactly 4500 and still holds; 5501 gives 4501 and drops the shield.
    EXPECT_TRUE(ship.update(5500));
    EXPECT_TRUE(ship.shieldUp);
    EXPECT_EQ(nodeCount(), withShield);
    EXPECT_TRUE(ship.update(5501));
    EXPECT_FALSE(ship.shieldUp);
    EXPECT_TRUE(ship.shieldRemoved);
    EXPECT_EQ(nodeCount(), withShield - 1);
    ship.update(5502);
    ship.update(9000);
    EXPECT_EQ(nodeCount(), withShield - 1) << "removed exactly once";
}

// Its last 500 ms the bubble blinks: hidden and shown 125 ms each, twice,
// then gone; its timing stays. A new ship's shield counts from the loss.
TEST_F(Ship, ShieldBlinksForItsLast500Milliseconds)
{
    // The moments stand on both sides of each edge: hidden from 4001 to 4125, shown from 4126 to
    // 4250, hidden again to 4375, shown to 4500.
    struct Moment {
        irr::u32 elapsed;
        bool shown;
    };
    const Moment moments[] = {{0, true},     {3000, true}, {4000, true}, {4001, false},
                              {4125, false}, {4126, true}, {4250, true}, {4251, false},
                              {4375, false}, {4376, true}, {4500, true}};
    // From a game's start, after a loss, and across the timer's wrap.
    for (const irr::u32 from : {1000u, 0xFFFFF000u}) {
        for (const bool afterALoss : {false, true}) {
            SCOPED_TRACE("from " + std::to_string(from) + (afterALoss ? ", a new ship" : ""));
            // The nodes go while the ship still has its pointers to them; the new ship then brings
            // no lives or flags from the round before.
            ship.removeNodes();
            ship = PlayerShip();
            start(from);
            if (afterALoss) {
                ship.update(from + 4501);
                ship.deleteShip(from + 10000);
                ship.update(from + 11501);
                ASSERT_TRUE(ship.alive);
            }
            const irr::u32 zero = afterALoss ? from + 10000 : from;
            for (const Moment &m : moments) {
                // The new ship comes 1501 ms after the loss, so before that there is no shield to
                // look at.
                if (afterALoss && m.elapsed <= 1500)
                    continue;
                // From 0xFFFFF000 the clock wraps after 4096 ms: elapsed 4125 makes the time 29,
                // so only an unsigned difference gives the right age.
                ship.update(zero + m.elapsed);
                ASSERT_TRUE(ship.shieldUp) << m.elapsed << " ms";
                EXPECT_EQ(ship.shieldNode->isVisible(), m.shown) << m.elapsed << " ms";
            }
            const std::size_t withShield = nodeCount();
            ship.update(zero + 4501);
            EXPECT_FALSE(ship.shieldUp);
            EXPECT_EQ(nodeCount(), withShield - 1);
        }
    }
}

TEST_F(Ship, ShieldFollowsTenUnitsAboveTheShip)
{
    start(0);
    for (const irr::core::vector3df &p :
         {irr::core::vector3df(100, 200, 0), irr::core::vector3df(-350, 0, 0)}) {
        ship.setPosition(p);
        EXPECT_EQ(ship.getPosition(), p) << "at once, before drawing";
        EXPECT_EQ(ship.shieldNode->getPosition(), irr::core::vector3df(p.X, p.Y + 10, p.Z));
        if (ship.shipNode) {
            EXPECT_EQ(ship.shipNode->getPosition(), p);
        }
    }
}

TEST_F(Ship, LostShipComesBackAfter1500MillisecondsUntilNoneIsLeft)
{
    start(0);
    const std::size_t inPlay = nodeCount();
    ship.update(4501); // shield down
    const std::size_t unshielded = nodeCount();

    ship.deleteShip(10000);
    EXPECT_FALSE(ship.alive);
    EXPECT_EQ(ship.lives, 1);
    EXPECT_EQ(ship.eventTime, 10000u);
    const irr::core::vector3df steered(120, 80, 0);
    ship.setPosition(steered);
    EXPECT_EQ(ship.getPosition(), steered) << "the anchor follows while lost";

    // Were this second loss counted, lives would fall to 0 and the wait would start over from
    // 10500.
    ship.deleteShip(10500);
    EXPECT_EQ(ship.lives, 1) << "a lost ship cannot be lost again";
    EXPECT_EQ(ship.eventTime, 10000u);

    EXPECT_TRUE(ship.update(11500));
    EXPECT_FALSE(ship.alive);
    EXPECT_TRUE(ship.update(11501));
    EXPECT_TRUE(ship.alive);
    EXPECT_TRUE(ship.shieldUp);
    EXPECT_EQ(ship.getPosition(), irr::core::vector3df(0, 50, 0)) << "a fresh anchor at the start place";
    EXPECT_EQ(nodeCount(), inPlay) << "the old anchor is gone";
    // 14500 - 10000 is 4500. The ship came back at 11501, so its shield covers only about 3000 ms
    // of play.
    EXPECT_TRUE(ship.update(14500));
    EXPECT_TRUE(ship.shieldUp) << "the shield counts from the loss";
    EXPECT_TRUE(ship.update(14501));
    EXPECT_FALSE(ship.shieldUp);
    EXPECT_EQ(nodeCount(), unshielded);

    ship.deleteShip(20000);
    ship.update(21501);
    ship.deleteShip(30000);
    EXPECT_EQ(ship.lives, -1);
    // With lives at -1, update() returns false once the 1500 ms are over, instead of making a
    // ship.
    EXPECT_FALSE(ship.update(31501));
    EXPECT_FALSE(ship.alive) << "no ship after the last";
    EXPECT_FALSE(ship.update(60000));
}

TEST_F(Ship, LossWithTheShieldUpRemovesTheBubbleOnce)
{
    start(0);
    const std::size_t inPlay = nodeCount();
    ship.deleteShip(1000);
    // A loss takes the bubble and, if there is one, the model's node. The anchor stays, so a lost
    // ship can still be steered.
    EXPECT_EQ(nodeCount(), inPlay - (ship.shipNode ? 2 : 1));
    EXPECT_TRUE(ship.shieldRemoved);
    ship.update(1001);
    ship.update(2000);
    EXPECT_EQ(nodeCount(), inPlay - (ship.shipNode ? 2 : 1));
}

TEST_F(Ship, RemoveNodesClearsWhateverIsLeft)
{
    const std::size_t empty = nodeCount();
    start(0);
    ship.removeNodes();
    EXPECT_EQ(nodeCount(), empty);
    start(0);
    // By the time removeNodes() runs, the shield has expired and the model went with the loss, so
    // it must cope with nodes already gone.
    ship.update(5000);
    ship.deleteShip(6000);
    ship.removeNodes();
    EXPECT_EQ(nodeCount(), empty);
}

TEST_F(Ship, RunsWithoutItsModelAndShieldTexture)
{
    // Assigning alone would build the new folder before destroying the old one; reset() makes the
    // old one go first.
    dir.reset();
    dir = std::make_unique<WorkFolder>();
    start(0);
    EXPECT_EQ(ship.shipNode, nullptr);
    ship.setPosition(irr::core::vector3df(10, 10, 0));
    EXPECT_TRUE(ship.update(4501));
    ship.deleteShip(5000);
    EXPECT_TRUE(ship.update(6501));
    EXPECT_TRUE(ship.alive);
}
