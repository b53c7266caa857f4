/*
 * Compares the models as loaded from their files with the reduced ones leanMesh makes from them.
 * The loaded model comes from the scene manager's mesh cache, so a test can change it there and
 * ask leanMesh again. The tests follow each triangle from the old buffers into the new ones, check
 * the name the result is cached under, and check when a new result is made. One more test covers a
 * buffer that cannot be merged.
 */
#include "scene.h"

#include "assets/manifest.h"
#include "render/meshes.h"

#include <filesystem>

namespace
{

const char *const models[] = {asset::rockModel1, asset::rockModel2, asset::rockModel3, asset::rockModel4,
                              asset::shipModel};

// The cast holds only for buffers of standard vertices. Other vertex types have a larger stride,
// and the index would land in the wrong place.
const irr::video::S3DVertex &vertex(irr::scene::IMeshBuffer *buffer, irr::u32 i)
{
    return static_cast<const irr::video::S3DVertex *>(buffer->getVertices())[i];
}

} // namespace

// The parameter is the path of a model file, so every test of this suite runs once for each entry
// of models.
class LeanMeshes : public SceneTest, public ::testing::WithParamInterface<const char *>
{
};

// The shading steps merged into one buffer with the ambient colour in the
// vertices: the same triangles, and for the fixed-function lighting the same
// sum (the vertex colour as the ambient, the former vertex colour as the diffuse).
TEST_P(LeanMeshes, CarryEveryTriangleAndItsShadingStepInTwoBuffers)
{
    irr::scene::IMesh *model = smgr->getMesh(GetParam())->getMesh(0);
    irr::scene::IAnimatedMesh *lean = leanMesh(GetParam());
    ASSERT_NE(lean, nullptr);
    irr::scene::IMesh *mesh = lean->getMesh(0);
    // More than two buffers are needed, or nothing would be merged; the loop below and a later
    // test both rely on it.
    ASSERT_GT(model->getMeshBufferCount(), 2u);
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);

    // Buffer 0 alone, then the others one after the other.
    irr::u32 into = 0, offset = 0;
    // With four buffers of 30, 12, 9 and 6 indices, the first is compared with buffer 0, and the
    // others with buffer 1 from offsets 0, 12 and 21. The final offset, 27, has to be the whole of
    // buffer 1, so no extra triangles can hide at its end.
    for (irr::u32 b = 0; b < model->getMeshBufferCount(); ++b) {
        SCOPED_TRACE(b);
        irr::scene::IMeshBuffer *from = model->getMeshBuffer(b);
        if (b == 1) {
            into = 1;
            offset = 0;
        }
        irr::scene::IMeshBuffer *to = mesh->getMeshBuffer(into);
        const irr::video::SMaterial &was = from->getMaterial();
        const irr::video::SMaterial &is = to->getMaterial();
        EXPECT_EQ(is.ColorMaterial, irr::video::ECM_AMBIENT);
        EXPECT_EQ(is.DiffuseColor, vertex(from, 0).Color);
        EXPECT_EQ(is.SpecularColor, was.SpecularColor);
        EXPECT_EQ(is.Shininess, was.Shininess);
        EXPECT_EQ(is.getTexture(0), was.getTexture(0));
        EXPECT_EQ(is.Lighting, was.Lighting);
        for (irr::u32 i = 0; i < from->getIndexCount(); ++i) {
            // Vertices are compared through the indices, so merging may renumber them as long as
            // each corner of each triangle stays the same.
            const irr::video::S3DVertex &a = vertex(from, from->getIndices()[i]);
            const irr::video::S3DVertex &c = vertex(to, to->getIndices()[offset + i]);
            ASSERT_EQ(c.Pos, a.Pos);
            ASSERT_EQ(c.Normal, a.Normal);
            ASSERT_EQ(c.TCoords, a.TCoords);
            ASSERT_EQ(c.Color, was.AmbientColor);
        }
        offset += from->getIndexCount();
    }
    EXPECT_EQ(offset, mesh->getMeshBuffer(1)->getIndexCount());
    EXPECT_EQ(mesh->getMeshBuffer(0)->getHardwareMappingHint_Vertex(), irr::scene::EHM_STATIC);

    // Made once: later calls hand out the same model.
    EXPECT_EQ(leanMesh(GetParam()), lean);
}

TEST_P(LeanMeshes, AreKeptUnderANameThatOpensTheModelFile)
{
    irr::scene::IAnimatedMesh *lean = leanMesh(GetParam());
    const irr::io::path name = smgr->getMeshCache()->getMeshName(lean).getPath();
    // The name must differ from the model's own path, under which the cache holds the loaded
    // model, and still lead to the same file on the disk.
    EXPECT_NE(name, irr::io::path(GetParam()));
    EXPECT_TRUE(std::filesystem::equivalent(name.c_str(), GetParam())) << name.c_str();
}

// What is changed on the loaded model holds for the nodes made after; nodes
// made before keep what they were made with.
TEST_P(LeanMeshes, FollowChangesToTheLoadedModel)
{
    irr::scene::IAnimatedMesh *before = leanMesh(GetParam());
    irr::scene::IAnimatedMeshSceneNode *old = smgr->addAnimatedMeshSceneNode(before);

    irr::scene::IMesh *model = smgr->getMesh(GetParam())->getMesh(0);
    const irr::video::SColor glow(255, 40, 60, 80), step(255, 1, 2, 3);
    // The glow goes on every buffer, so their materials still agree and can be merged into two.
    // Only the ambient colour of buffer 2 differs, and that is carried by the vertices.
    for (irr::u32 b = 0; b < model->getMeshBufferCount(); ++b)
        model->getMeshBuffer(b)->getMaterial().EmissiveColor = glow;
    model->getMeshBuffer(2)->getMaterial().AmbientColor = step;

    irr::scene::IAnimatedMesh *after = leanMesh(GetParam());
    ASSERT_NE(after, before);
    irr::scene::IMesh *mesh = after->getMesh(0);
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getMaterial().EmissiveColor, glow);
    EXPECT_EQ(mesh->getMeshBuffer(1)->getMaterial().EmissiveColor, glow);
    // Buffer 1 comes first in the merged buffer, so the vertices of buffer 2 start at an index
    // equal to buffer 1's vertex count.
    const irr::u32 third = model->getMeshBuffer(1)->getVertexCount();
    EXPECT_EQ(vertex(mesh->getMeshBuffer(1), third).Color, step) << "the changed step's first vertex";
    EXPECT_NE(vertex(mesh->getMeshBuffer(1), 0).Color, step);

    EXPECT_EQ(old->getMesh(), before);
    // The node made earlier has its own material, which the change to the loaded model does not
    // reach.
    EXPECT_EQ(old->getMaterial(0).EmissiveColor, irr::video::SColor(0, 0, 0, 0));
    EXPECT_EQ(smgr->getMeshCache()->getMeshByName(smgr->getMeshCache()->getMeshName(after)), after);
}

INSTANTIATE_TEST_SUITE_P(Models, LeanMeshes, ::testing::ValuesIn(models));

class LeanBodies : public SceneTest
{
};

// A buffer the vertex colours cannot carry (colours that vary) is kept as it is.
TEST_F(LeanBodies, KeepABufferOfManyColoursAsItIs)
{
    irr::scene::IMesh *model = smgr->getMesh(asset::rockModel1)->getMesh(0);
    irr::scene::IMeshBuffer *odd = model->getMeshBuffer(3);
    // One vertex is given another colour, so the buffer no longer has the single colour that could
    // move into the material as diffuse.
    auto *vertices = static_cast<irr::video::S3DVertex *>(odd->getVertices());
    vertices[1].Color = irr::video::SColor(255, 9, 9, 9);

    irr::scene::IMesh *mesh = leanMesh(asset::rockModel1)->getMesh(0);
    // The three are buffer 0, the merged ones, and the odd one, which comes last with its material
    // and vertices unchanged.
    ASSERT_EQ(mesh->getMeshBufferCount(), 3u);
    irr::scene::IMeshBuffer *kept = mesh->getMeshBuffer(2);
    EXPECT_EQ(kept->getMaterial(), odd->getMaterial());
    EXPECT_EQ(kept->getVertexCount(), odd->getVertexCount());
    EXPECT_EQ(vertex(kept, 1).Color, irr::video::SColor(255, 9, 9, 9));
}
