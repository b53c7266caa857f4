#include "scene.h"

#include "assets/assets.h"
#include "assets/manifest.h"
#include "render/FacingMeshNode.h"

// The rocks' node for the software renderer, on the null device, which
// counts the triangles it is handed.
class FacingMesh : public SceneTest
{
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        smgr->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, -100), irr::core::vector3df(0, 0, 0));
    }

    // A cube 10 units across at the origin, 12 triangles, facing outwards, turned and scaled as given.
    FacingMeshNode *cube(const irr::core::vector3df &rotation = {0, 0, 0},
                         const irr::core::vector3df &scale = {1, 1, 1})
    {
        irr::scene::IMesh *mesh =
            smgr->getGeometryCreator()->createCubeMesh(irr::core::vector3df(10.0f, 10.0f, 10.0f));
        auto *node = new FacingMeshNode(mesh, smgr->getRootSceneNode(), smgr);
        mesh->drop();
        node->drop();
        node->setRotation(rotation);
        node->setScale(scale);
        return node;
    }
};

TEST_F(FacingMesh, HandsTheDriverOnlyTheFacesTowardTheCamera)
{
    struct Case {
        const char *what;
        irr::core::vector3df rotation, scale;
        irr::u32 faces; // sides the driver would draw, two triangles each
    };
    // A mirrored cube is drawn inside out, as the engine draws it: the sides
    // whose outside faces away, the top and bottom among them here.
    const Case cases[] = {
        {"square on", {0, 0, 0}, {1, 1, 1}, 1},
        {"turned about the vertical", {0, 45, 0}, {1, 1, 1}, 2},
        {"a corner toward the camera", {30, 45, 0}, {1, 1, 1}, 3},
        {"mirrored and turned", {0, 45, 0}, {-1, 1, 1}, 4},
        {"mirrored, a corner toward the camera", {30, 45, 0}, {2, -3, 2}, 3},
    };
    irr::u32 now = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FacingMeshNode *node = cube(c.rotation, c.scale);
        drawAt(now += 16);
        EXPECT_EQ(driver->getPrimitiveCountDrawn(), 2 * c.faces);
        EXPECT_EQ(node->drawnFaceCount(), 2 * c.faces);
        EXPECT_EQ(node->leftOutFaceCount(), 12 - 2 * c.faces);
        node->remove();
    }
}

TEST_F(FacingMesh, DrawsEveryFaceWhereItsMaterialCullsNone)
{
    FacingMeshNode *node = cube();
    node->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    drawAt(16);
    EXPECT_EQ(driver->getPrimitiveCountDrawn(), 12u);

    node->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, true);
    node->setMaterialFlag(irr::video::EMF_FRONT_FACE_CULLING, true);
    drawAt(32);
    EXPECT_EQ(driver->getPrimitiveCountDrawn(), 12u) << "the driver culls the front faces itself";

    // A node that cannot be inverted has no frame to see its faces in.
    node->setMaterialFlag(irr::video::EMF_FRONT_FACE_CULLING, false);
    node->setScale(irr::core::vector3df(0, 1, 1));
    drawAt(48);
    EXPECT_EQ(driver->getPrimitiveCountDrawn(), 12u);
}

TEST_F(FacingMesh, AMeshChangedSinceIsDrawnAsItIsNow)
{
    irr::scene::IMesh *mesh =
        smgr->getGeometryCreator()->createCubeMesh(irr::core::vector3df(10.0f, 10.0f, 10.0f));
    auto *node = new FacingMeshNode(mesh, smgr->getRootSceneNode(), smgr);
    node->drop();
    auto *buffer = static_cast<irr::scene::SMeshBuffer *>(mesh->getMeshBuffer(0));
    for (irr::u16 corner : {0, 1, 2})
        buffer->Indices.push_back(corner);
    drawAt(16);
    EXPECT_EQ(driver->getPrimitiveCountDrawn(), 13u);
    mesh->drop();
}

TEST_F(FacingMesh, ASavedSceneHoldsAMeshNodeOfTheModel)
{
    irr::scene::IAnimatedMesh *model = gameMesh(asset::rockModel1);
    ASSERT_NE(model, nullptr);
    auto *rock = new FacingMeshNode(model->getMesh(0), smgr->getRootSceneNode(), smgr);
    rock->drop();
    rock->setPosition(irr::core::vector3df(1, 2, 3));
    rock->getMaterial(0).SpecularColor = irr::video::SColor(50, 50, 50, 50);
    EXPECT_EQ(rock->getType(), irr::scene::ESNT_MESH);
    ASSERT_TRUE(smgr->saveScene("rock.irr"));

    irr::scene::ISceneManager *loaded = smgr->createNewSceneManager(false);
    ASSERT_TRUE(loaded->loadScene("rock.irr"));
    std::vector<irr::scene::IMeshSceneNode *> meshes;
    for (irr::scene::ISceneNode *node : loaded->getRootSceneNode()->getChildren())
        if (node->getType() == irr::scene::ESNT_MESH)
            meshes.push_back(static_cast<irr::scene::IMeshSceneNode *>(node));
    ASSERT_EQ(meshes.size(), 1u);
    ASSERT_NE(meshes[0]->getMesh(), nullptr);
    EXPECT_EQ(meshes[0]->getMesh()->getMeshBufferCount(), model->getMesh(0)->getMeshBufferCount());
    EXPECT_EQ(meshes[0]->getPosition(), irr::core::vector3df(1, 2, 3));
    EXPECT_EQ(meshes[0]->getMaterial(0).SpecularColor, irr::video::SColor(50, 50, 50, 50));
    loaded->drop();
}

// The node makes the view test asked for itself, without the engine's
// inverse per node: it must leave out exactly the nodes the engine leaves out.
TEST_F(FacingMesh, LeavesOutOfViewWhatTheEnginesBoxTestLeavesOut)
{
    struct Case {
        const char *what;
        irr::core::vector3df rotation, scale;
    };
    const Case cases[] = {
        {"square on", {0, 0, 0}, {1, 1, 1}},
        {"turned and stretched", {30, 45, 10}, {3, 1.5f, 2}},
        {"mirrored and turned", {70, 20, 200}, {-2, 2, 2}},
    };
    irr::u32 now = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FacingMeshNode *node = cube(c.rotation, c.scale);
        node->setAutomaticCulling(irr::scene::EAC_FRUSTUM_BOX);
        int drawn = 0, leftOut = 0;
        // Across the view's edges, beside and behind it, and past its far end.
        for (irr::f32 z : {-120.0f, -70.0f, 0.0f, 400.0f, 2900.0f})
            for (irr::f32 x = -190.0f; x <= 190.0f; x += 9.5f)
                for (irr::f32 y = -150.0f; y <= 150.0f; y += 12.5f) {
                    node->setPosition(irr::core::vector3df(x, y, z));
                    drawAt(now += 16);
                    const bool engineLeavesOut = smgr->isCulled(node);
                    EXPECT_EQ(driver->getPrimitiveCountDrawn() == 0, engineLeavesOut)
                        << "at " << x << ", " << y << ", " << z;
                    (engineLeavesOut ? leftOut : drawn) += 1;
                }
        EXPECT_GT(drawn, 0);
        EXPECT_GT(leftOut, 0);
        EXPECT_EQ(node->getAutomaticCulling(), irr::scene::EAC_FRUSTUM_BOX);
        node->remove();
    }
}
