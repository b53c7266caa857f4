#include "scene.h"

#include "render/NearLights.h"

#include <vector>

namespace
{

// A lit node that writes down the lights the driver holds as it is drawn.
class LightProbe : public irr::scene::ISceneNode
{
  public:
    LightProbe(irr::scene::ISceneManager *manager, const irr::core::vector3df &at)
        : ISceneNode(manager->getRootSceneNode(), manager, -1, at), box(-10, -10, -10, 10, 10, 10)
    {
        material.Lighting = true;
    }

    void OnRegisterSceneNode() override
    {
        if (IsVisible)
            SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
        ISceneNode::OnRegisterSceneNode();
    }

    void render() override
    {
        seen.clear();
        irr::video::IVideoDriver *video = SceneManager->getVideoDriver();
        for (irr::u32 i = 0; i < video->getDynamicLightCount(); ++i)
            seen.push_back(video->getDynamicLight(i).Position);
    }

    bool litFrom(const irr::core::vector3df &at) const
    {
        for (const irr::core::vector3df &p : seen)
            if (p.equals(at))
                return true;
        return false;
    }

    const irr::core::aabbox3df &getBoundingBox() const override { return box; }
    irr::u32 getMaterialCount() const override { return 1; }
    irr::video::SMaterial &getMaterial(irr::u32) override { return material; }

    std::vector<irr::core::vector3df> seen;

  private:
    irr::core::aabbox3df box;
    irr::video::SMaterial material;
};

} // namespace

class NearLightsTest : public SceneTest
{
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        smgr->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, -800), irr::core::vector3df(0, 0, 0));
        // The null driver holds no lights of its own; eight, as OpenGL's and Burning's do.
        auto *manager = new NearLights(smgr, 8, 2.0f);
        smgr->setLightManager(manager);
        manager->drop();
    }

    void light(const irr::core::vector3df &at, irr::f32 radius)
    {
        smgr->addLightSceneNode(nullptr, at, irr::video::SColorf(0.0f, 0.2f, 0.2f, 1.0f), radius);
    }
};

TEST_F(NearLightsTest, ANodeIsLitOnlyByThePickedLightsThatReachIt)
{
    // A shot's light (radius 50) reaches two radii from the rock's box.
    LightProbe *rock = new LightProbe(smgr, {0, 300, 0});
    rock->drop();
    const irr::core::vector3df nearShot(0, 300 + 10 + 90, 0), farShot(0, 300 + 10 + 110, 0),
        otherSide(-200, 0, 0);
    light(nearShot, 50.0f);
    light(farShot, 50.0f);
    light(otherSide, 50.0f);
    drawAt(16);
    EXPECT_TRUE(rock->litFrom(nearShot)) << "90 units from its box";
    EXPECT_FALSE(rock->litFrom(farShot)) << "110 units from its box";
    EXPECT_FALSE(rock->litFrom(otherSide));
    EXPECT_EQ(rock->seen.size(), 1u);

    // A blast's light (radius 100) reaches farther.
    const irr::core::vector3df blast(150, 300, 0);
    smgr->addLightSceneNode(nullptr, blast, irr::video::SColorf(0.87f, 0.71f, 0.52f, 1.0f), 100.0f);
    drawAt(32);
    EXPECT_TRUE(rock->litFrom(blast)) << "140 units from its box";
    EXPECT_EQ(rock->seen.size(), 2u);
}

TEST_F(NearLightsTest, KeepsTheEnginesPickOfTheLightsNearestTheCamera)
{
    // Eight lights nearer the camera than a ninth that sits on the rock: the
    // engine hands the driver only the eight, so the rock gets none of them.
    LightProbe *rock = new LightProbe(smgr, {0, 300, 0});
    rock->drop();
    LightProbe *low = new LightProbe(smgr, {0, -300, -700});
    low->drop();
    for (int i = 0; i < 8; ++i)
        light({static_cast<irr::f32>(10 * i), -300, -700}, 50.0f);
    light({0, 300, 0}, 50.0f);
    drawAt(16);
    EXPECT_TRUE(rock->seen.empty());
    EXPECT_EQ(low->seen.size(), 8u) << "a node among the eight is lit by all of them";
}
