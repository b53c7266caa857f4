/*
 * Follows particle effects from their making to their removal, by their fields and by the number
 * of nodes in the scene. An effect adds its systems and perhaps a light when it is made, and
 * copies share them. deleteEmitter() ends the emission and removes the light, after which the
 * engine takes the systems away as later frames are drawn.
 */
#include "scene.h"

#include "fx/ParticleFX.h"

class Effects : public SceneTest
{
};

TEST_F(Effects, SprayHasOneSystemAndNoLight)
{
    const std::size_t empty = nodeCount();
    BulletHitSpray spray(irr::core::vector3df(10, 20, 0), 500);
    EXPECT_EQ(spray.startTime, 500u);
    EXPECT_EQ(spray.lifeTime, 1000u);
    EXPECT_EQ(spray.emitTime, 100u);
    EXPECT_FALSE(spray.hasLight);
    ASSERT_EQ(spray.pnodes->size(), 1u);
    irr::scene::IParticleSystemSceneNode *system = spray.pnodes->front();
    EXPECT_EQ(system->getPosition(), irr::core::vector3df(10, 20, 0));
    EXPECT_EQ(system->getScale(), irr::core::vector3df(2, 2, 2));
    EXPECT_EQ(system->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_FALSE(system->getMaterial(0).ZWriteEnable);
    EXPECT_EQ(nodeCount(), empty + 1);
}

TEST_F(Effects, ExplosionHasALightAndTwoSystemsLargestFirst)
{
    const std::size_t empty = nodeCount();
    MediumExplosion boom(irr::core::vector3df(0, 300, 0), 0);
    EXPECT_TRUE(boom.hasLight);
    EXPECT_EQ(boom.lifeTime, 1500u);
    ASSERT_NE(boom.light, nullptr);
    EXPECT_EQ(boom.light->getPosition(), irr::core::vector3df(0, 300, 0));
    EXPECT_FLOAT_EQ(boom.light->getRadius(), 100.0f);
    ASSERT_EQ(boom.pnodes->size(), 2u);
    // One light and two systems make the three nodes.
    EXPECT_EQ(nodeCount(), empty + 3);

    // Let both emit, then compare the sizes of what they made.
    drawAt(0);
    drawAt(50);
    auto *big = boom.pnodes->front()->getEmitter();
    auto *small = boom.pnodes->back()->getEmitter();
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    // The fireball picture holds the middle seven eighths of the ball: a
    // ball at least 100 across, sparks up to 10.
    EXPECT_EQ(big->getMinStartSize(), irr::core::dimension2df(87.5f, 87.5f));
    // Seven eighths of 10 is 8.75, as seven eighths of 100 is 87.5 for the ball.
    EXPECT_EQ(small->getMaxStartSize(), irr::core::dimension2df(8.75f, 8.75f));
    EXPECT_EQ(big->getMinStartColor(), irr::video::SColor(255, 255, 255, 255))
        << "visible under vertex alpha";
    EXPECT_EQ(big->getType(), irr::scene::EPET_BOX);
}

TEST_F(Effects, StoppingIsDoneOnceAndTheEngineDeletesTheSystems)
{
    const std::size_t empty = nodeCount();
    MediumExplosion boom(irr::core::vector3df(0, 300, 0), 0);
    std::list<MediumExplosion> list;
    list.push_back(boom);
    EXPECT_EQ(nodeCount(), empty + 3) << "the copy made no second set";
    // Sets the engine's time to 50, from which the delay before deletion is counted.
    drawAt(50);

    list.front().deleteEmitter();
    EXPECT_TRUE(list.front().emitterDeleted);
    EXPECT_EQ(nodeCount(), empty + 2) << "the light is gone";
    for (auto *system : *list.front().pnodes)
        EXPECT_EQ(system->getEmitter(), nullptr);
    // A second call must find emitterDeleted set and leave the nodes alone, since the light is
    // already gone.
    list.front().deleteEmitter();
    EXPECT_EQ(nodeCount(), empty + 2);

    // Stopped at 50: the engine deletes the systems 800 ms later.
    drawAt(849);
    EXPECT_EQ(nodeCount(), empty + 2);
    // The deletion falls due at 50 + 800 = 850, so the frames at 849 and 851 lie on either side of
    // it.
    drawAt(851);
    EXPECT_EQ(nodeCount(), empty);
    // The systems are gone by now, so destroying the effect must not try to remove them again.
    list.clear();
    EXPECT_EQ(nodeCount(), empty);
}
