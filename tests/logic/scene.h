#pragma once

// A null device with a stopped timer and no controller, for the entities.

#include "harness.h"

class SceneTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::srand(4242);
        dir = std::make_unique<WorkFolder>();
        dir->linkGameFiles();
        ASSERT_NE(createNullDevice(nullptr), nullptr);
    }
    void TearDown() override
    {
        device->drop();
        device = nullptr;
        dir.reset();
    }

    // Draws the scene at engine time now, as the frame loop does.
    void drawAt(irr::u32 now)
    {
        device->getTimer()->setTime(now);
        device->run();
        driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
        smgr->drawAll();
        driver->endScene();
    }

    std::size_t nodeCount() const;

    std::unique_ptr<WorkFolder> dir;
};

inline std::size_t SceneTest::nodeCount() const
{
    std::size_t count = 0;
    std::vector<irr::scene::ISceneNode *> open{smgr->getRootSceneNode()};
    while (!open.empty()) {
        irr::scene::ISceneNode *node = open.back();
        open.pop_back();
        for (irr::scene::ISceneNode *child : node->getChildren()) {
            ++count;
            open.push_back(child);
        }
    }
    return count;
}

// Position tolerance for spline end points computed in single precision.
constexpr float positionTolerance = 0.05f;

inline void expectNear(const irr::core::vector3df &actual, const irr::core::vector3df &expected,
                       float tolerance = positionTolerance)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}
