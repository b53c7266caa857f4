/*
 * Draws star billboards on the null device and reads back how many were drawn, how many were left
 * out of view and how many driver calls they took. A test adds nodes with star(), draws a frame
 * with drawAt(), and then reads the batch's counters, which describe the frame just drawn, so they
 * are read before the next one. Further tests compare a batched star with the engine's own nodes,
 * check which rocks the camera's view leaves out, and load a saved scene again to compare it with
 * the running game.
 */
#include "scene.h"

#include "assets/manifest.h"
#include "entities/Asteroid.h"
#include "entities/backdrop.h"
#include "render/BillboardBatch.h"
#include "shell/startup.h"

#include <algorithm>
#include <vector>

namespace
{

// A transparent node that notes how many stars had been drawn when its turn came.
class TurnProbe : public irr::scene::ISceneNode
{
  public:
    explicit TurnProbe(const irr::core::vector3df &at) : ISceneNode(smgr->getRootSceneNode(), smgr, -1, at)
    {
        // A culled node is never put on the transparent list, so render() would not run and
        // starsBefore would stay 0.
        setAutomaticCulling(irr::scene::EAC_OFF);
    }
    void OnRegisterSceneNode() override
    {
        smgr->registerNodeForRendering(this, irr::scene::ESNRP_TRANSPARENT);
        ISceneNode::OnRegisterSceneNode();
    }
    void render() override { starsBefore = BillboardBatch::of(smgr)->drawnCount(); }
    const irr::core::aabbox3df &getBoundingBox() const override { return box; }

    irr::u32 starsBefore = 0;
    irr::core::aabbox3df box;
};

} // namespace

// The star field's batch on the null device, seen through the game's camera.
class Batch : public SceneTest
{
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        placeCamera();
    }

    // The default texture gives the stars one material, so they share a driver call unless a test
    // asks for another texture.
    irr::scene::ISceneNode *star(const irr::core::vector3df &at, irr::f32 side = 4.0f,
                                 const char *texture = asset::starTexture)
    {
        irr::scene::ISceneNode *node = addBatchedBackdropBillboard(side, side, texture);
        node->setPosition(at);
        return node;
    }

    BillboardBatch &batch() { return *BillboardBatch::of(smgr); }
};

TEST_F(Batch, DrawsTheStarsInViewInOneCallAndNoOthers)
{
    const irr::core::vector3df inView[] = {{0, 270, 200}, {-300, 100, 200}, {250, 500, 200}, {0, 0, 0}};
    const irr::core::vector3df outOfView[] = {
        {5000, 270, 200}, {0, 270, -2000}, {0, 9000, 200}, {0, 270, 9000}};
    for (const irr::core::vector3df &at : inView)
        star(at);
    for (const irr::core::vector3df &at : outOfView)
        star(at);
    // Stands where a visible star stands, so its visibility alone keeps it out. It counts neither
    // as drawn nor as out of view: nine stars give 4 and 4.
    irr::scene::ISceneNode *hidden = star({0, 270, 200});
    hidden->setVisible(false);

    drawAt(16);
    EXPECT_EQ(batch().drawnCount(), 4u);
    EXPECT_EQ(batch().outOfViewCount(), 4u);
    EXPECT_EQ(batch().callCount(), 1u);
    EXPECT_EQ(driver->getPrimitiveCountDrawn(), 8u) << "two triangles a star, nothing else";

    // Nothing is left over for a frame that is not drawn.
    smgr->getRootSceneNode()->OnAnimate(32);
    // Stars kept from the undrawn pass at 32 would add to this frame's and give 8 instead of 4.
    drawAt(48);
    EXPECT_EQ(batch().drawnCount(), 4u);
}

TEST_F(Batch, AStarWhoseCornerReachesIntoViewIsDrawn)
{
    // Star centres just outside the view's left edge: a side of 6 reaches
    // 4.24 units from the centre in every direction.
    drawAt(0);
    // The frustum belongs to the last frame drawn, hence the draw at 0 before it is read.
    const irr::core::plane3df left =
        smgr->getActiveCamera()->getViewFrustum()->planes[irr::scene::SViewFrustum::VF_LEFT_PLANE];
    // Out along the plane's normal, which points out of the view, from a
    // point of the edge at the stars' depth.
    irr::core::vector3df edge(0, 270, 200);
    // The normal has unit length, so taking away the signed distance along it moves the point onto
    // the plane.
    edge -= left.Normal * left.getDistanceTo(edge);
    // With its centre 2 units outside, this star reaches 2.24 units into the view. The next, at 5
    // units, ends 0.76 short of the plane and must be left out.
    star(edge + left.Normal * 2.0f, 6.0f);
    star(edge + left.Normal * 5.0f, 6.0f);

    drawAt(16);
    EXPECT_EQ(batch().drawnCount(), 1u);
    EXPECT_EQ(batch().outOfViewCount(), 1u);
}

TEST_F(Batch, SplitsWhereSixteenBitIndicesEnd)
{
    // At four vertices a star, 16383 stars take 65532. One more makes 65536, just past the largest
    // 16-bit number, 65535, and has to open a second call.
    for (int i = 0; i < 16383; ++i)
        star({0, 270, 200});
    drawAt(16);
    EXPECT_EQ(batch().callCount(), 1u);
    star({0, 270, 200});
    drawAt(32);
    EXPECT_EQ(batch().drawnCount(), 16384u);
    EXPECT_EQ(batch().callCount(), 2u);
    EXPECT_EQ(driver->getPrimitiveCountDrawn(), 2u * 16384u);
}

TEST_F(Batch, EachStarIsDrawnWithItsOwnMaterial)
{
    star({0, 270, 200});
    irr::scene::ISceneNode *other = star({10, 270, 200}, 4.0f, asset::nebulaTexture);
    star({20, 270, 200});
    drawAt(16);
    // The two outer stars share a texture but are not brought together: the batch keeps the order
    // star, nebula, star, where sorting by material would give 2 calls.
    EXPECT_EQ(batch().callCount(), 3u) << "a run of one material per call";

    // The material is changed after a frame has been drawn, so a batch that kept the first one
    // would still make 3 calls. The driver returns the same texture for the same name, which makes
    // the three stars one run.
    other->setMaterialTexture(0, driver->getTexture(asset::starTexture));
    drawAt(32);
    EXPECT_EQ(batch().callCount(), 1u);
}

TEST_F(Batch, StarsComeFirstAmongTransparentNodes)
{
    // Even before a transparent node at the far end of the view.
    auto *far = new TurnProbe({0, 270, 2000});
    // The root node holds its own reference from the constructor, so the probe stays alive until
    // the scene lets go of it.
    far->drop();
    star({0, 270, 200});
    drawAt(16);
    // The engine sorts transparent nodes from far to near. Sorted in among them, the star at depth
    // 200 would come after the probe at 2000, and the probe would have noted 0.
    EXPECT_EQ(far->starsBefore, 1u);
}

TEST_F(Batch, AStarStandsWhereTheEngineWouldPutItsNode)
{
    struct Case {
        const char *what;
        irr::core::vector3df parentAt, parentTurn, parentScale, turn, scale;
    };
    const Case cases[] = {
        {"under the root", {}, {}, {1, 1, 1}, {}, {1, 1, 1}},
        {"under a moved, turned, scaled parent", {5, -7, 11}, {10, 20, 30}, {2, 3, 0.5f}, {}, {1, 1, 1}},
        {"turned itself", {5, -7, 11}, {10, 20, 30}, {2, 3, 0.5f}, {0, 0, 45}, {1, 1, 1}},
        {"scaled itself", {}, {}, {1, 1, 1}, {}, {2, 2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        irr::scene::ISceneNode *parent = smgr->addEmptySceneNode();
        parent->setPosition(c.parentAt);
        parent->setRotation(c.parentTurn);
        parent->setScale(c.parentScale);
        // No frame is drawn in this test, and a child's absolute transformation is built on the
        // one stored in its parent, so the parent must be brought up to date before its children.
        parent->updateAbsolutePosition();
        irr::scene::ISceneNode *glow = star({3, 270, 200});
        // Moves the star from the root to this parent. Its position is kept as it was and now
        // counts relative to the parent.
        parent->addChild(glow);
        glow->setRotation(c.turn);
        glow->setScale(c.scale);
        // An ordinary engine node with the same parent and the same relative values serves as the
        // expected result.
        irr::scene::ISceneNode *plain = smgr->addEmptySceneNode(parent);
        plain->setPosition(glow->getPosition());
        plain->setRotation(c.turn);
        plain->setScale(c.scale);

        glow->updateAbsolutePosition();
        plain->updateAbsolutePosition();
        EXPECT_EQ(glow->getAbsoluteTransformation(), plain->getAbsoluteTransformation());
        parent->remove();
    }
}

TEST_F(Batch, StarsAreBillboardsToTheirCallers)
{
    auto *glow = static_cast<irr::scene::IBillboardSceneNode *>(star({0, 0, 0}));
    EXPECT_EQ(glow->getType(), irr::scene::ESNT_BILLBOARD);
    // The engine's billboard sizes: an edge of zero becomes one unit.
    glow->setSize(irr::core::dimension2df(0, 3));
    EXPECT_EQ(glow->getSize(), irr::core::dimension2df(1, 3));
    irr::f32 height = 0, bottom = 0, top = 0;
    // The order is height, bottom edge, top edge. Three different numbers show up a swap between
    // them.
    glow->setSize(5, 2, 7);
    glow->getSize(height, bottom, top);
    EXPECT_EQ(height, 5.0f);
    EXPECT_EQ(bottom, 2.0f);
    EXPECT_EQ(top, 7.0f);
    glow->setColor(irr::video::SColor(255, 1, 2, 3), irr::video::SColor(255, 4, 5, 6));
    irr::video::SColor upper, lower;
    glow->getColor(upper, lower);
    EXPECT_EQ(upper, irr::video::SColor(255, 1, 2, 3));
    EXPECT_EQ(lower, irr::video::SColor(255, 4, 5, 6));
}

TEST_F(Batch, RocksOutOfViewAreLeftOut)
{
    drawAt(0);
    Asteroid above(irr::core::vector3df(0, 900, 0), 0);
    Asteroid below(irr::core::vector3df(0, -300, 0), 0);
    Asteroid beside(irr::core::vector3df(700, 300, 0), 0);
    Asteroid inView(irr::core::vector3df(300, 300, 0), 0);
    // One millisecond moves a rock by a fraction of a unit, so each is still tested where it was
    // made.
    drawAt(1);
    EXPECT_TRUE(smgr->isCulled(above.nodes->back()));
    EXPECT_TRUE(smgr->isCulled(below.nodes->back()));
    EXPECT_TRUE(smgr->isCulled(beside.nodes->back()));
    EXPECT_FALSE(smgr->isCulled(inView.nodes->back()));
    // The nodes outlive the Asteroid objects, so they have to be removed by hand.
    for (Asteroid *rock : {&above, &below, &beside, &inView})
        rock->deleteAnimated();
}

// The L key's scene file, loaded again by the engine into a scene of its own.
class SceneDump : public GameTest
{
};

TEST_F(SceneDump, LoadsAgainWithEveryStarRockAndTheShip)
{
    startPlaying();
    framesUntil(48, 4000);
    // Without a rock in play the mesh count below would prove nothing but the ship.
    ASSERT_FALSE(game->asteroids.empty());
    keyDown(irr::KEY_KEY_L);
    // Keeps whatever the frame prints while saving out of the test's own output.
    testing::internal::CaptureStdout();
    frame(4016);
    testing::internal::GetCapturedStdout();
    keyUp(irr::KEY_KEY_L);

    std::vector<irr::f32> sizes;
    for (Star &star : game->stars)
        if (!star.nodes->empty()) // beyond the view's sides a star has none
            sizes.push_back(
                static_cast<irr::scene::IBillboardSceneNode *>(star.nodes->back())->getSize().Width);
    for (Nebula &nebula : game->nebulae)
        sizes.push_back(
            static_cast<irr::scene::IBillboardSceneNode *>(nebula.nodes->back())->getSize().Width);

    // An empty manager of its own, so the nodes counted below come from the file and not from the
    // running game.
    irr::scene::ISceneManager *loaded = smgr->createNewSceneManager(false);
    ASSERT_TRUE(loaded->loadScene("debug.irr"));
    std::vector<irr::f32> loadedSizes;
    std::size_t meshes = 0, others = 0;
    // The stars lie in a node of their own, which loads as an empty node.
    std::vector<irr::scene::ISceneNode *> open{loaded->getRootSceneNode()};
    // Walks the whole tree with a list of nodes still to visit. Each node puts its children on the
    // list before it is counted, so nodes at any depth are reached; the root is passed over.
    while (!open.empty()) {
        irr::scene::ISceneNode *parent = open.back();
        open.pop_back();
        for (irr::scene::ISceneNode *child : parent->getChildren())
            open.push_back(child);
        if (parent == loaded->getRootSceneNode())
            continue;
        irr::scene::ISceneNode *node = parent;
        if (node->getType() == irr::scene::ESNT_BILLBOARD)
            loadedSizes.push_back(static_cast<irr::scene::IBillboardSceneNode *>(node)->getSize().Width);
        else if (node->getType() == irr::scene::ESNT_ANIMATED_MESH)
            meshes += static_cast<irr::scene::IAnimatedMeshSceneNode *>(node)->getMesh() != nullptr;
        else if (node->getType() != irr::scene::ESNT_SPHERE && node->getType() != irr::scene::ESNT_CUBE &&
                 node->getType() != irr::scene::ESNT_CAMERA &&
                 node->getType() != irr::scene::ESNT_PARTICLE_SYSTEM &&
                 node->getType() != irr::scene::ESNT_LIGHT && node->getType() != irr::scene::ESNT_EMPTY)
            ++others;
    }
    // The walk takes the last child first, so the two lists come in different orders and can be
    // compared only once sorted.
    std::sort(sizes.begin(), sizes.end());
    std::sort(loadedSizes.begin(), loadedSizes.end());
    EXPECT_EQ(loadedSizes, sizes) << "every star and nebula, as billboards of their sizes";
    EXPECT_EQ(meshes, game->asteroids.size() + 1) << "every rock and the ship, with their models";
    EXPECT_EQ(others, 0u) << "nothing the engine cannot make";
    // The manager was made with a create call, so this test owns it and must release it.
    loaded->drop();
}
