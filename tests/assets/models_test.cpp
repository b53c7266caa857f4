// The models, read through the engine's 3DS loader as the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine.h"

using namespace irr;
using assettest::engine;
using assettest::gamePath;

namespace
{

// Loads the ship and rock meshes through the engine and judges their shape by numbers instead of
// by rendering them. load flattens a mesh into a plain triangle list with its bounding box, where
// positions and uvs run in parallel. The Models tests apply the same checks of size, texture and
// winding to each row of kModels, and two further tests look at what is particular to the ship and
// to the rocks. A failed load shows as empty positions, which has to be ruled out before the box
// means anything.
struct Loaded {
    std::vector<core::vector3df> positions; // three per triangle, in order
    std::vector<core::vector2df> uvs;
    std::vector<std::string> textures; // one per material
    core::aabbox3df box;
};

// Follows the indices, so a vertex shared by several triangles appears once for each use. The mesh
// stays owned by the engine's cache and is not dropped here.
Loaded load(const std::string &file)
{
    Loaded out;
    scene::IAnimatedMesh *mesh = engine()->getSceneManager()->getMesh(gamePath(file).c_str());
    if (!mesh)
        return out;
    scene::IMesh *m = mesh->getMesh(0);
    bool first = true;
    for (u32 b = 0; b < m->getMeshBufferCount(); ++b) {
        scene::IMeshBuffer *buf = m->getMeshBuffer(b);
        // The cast below holds only for this vertex type; the others have a different size, and
        // stepping through them would misread the data.
        EXPECT_EQ(buf->getVertexType(), video::EVT_STANDARD);
        const video::ITexture *tex = buf->getMaterial().getTexture(0);
        // An empty name keeps one entry per buffer, so a material without a texture is noticed
        // later instead of being passed over.
        out.textures.push_back(tex ? std::string(tex->getName().getPath().c_str()) : "");
        const auto *verts = static_cast<const video::S3DVertex *>(buf->getVertices());
        const u16 *idx = buf->getIndices();
        for (u32 i = 0; i < buf->getIndexCount(); ++i) {
            const video::S3DVertex &v = verts[idx[i]];
            out.positions.push_back(v.Pos);
            out.uvs.push_back(v.TCoords);
            // A default box already spans -1 to 1 and would stay in the result, so the first
            // vertex replaces it. The flag lasts across buffers, making one box for the whole
            // mesh.
            if (first)
                out.box.reset(v.Pos);
            out.box.addInternalPoint(v.Pos);
            first = false;
        }
    }
    return out;
}

// Volume enclosed by the triangles; positive when every face is wound the
// engine's way round (front face outwards).
double signedVolume(const Loaded &m)
{
    double v = 0;
    for (size_t i = 0; i + 2 < m.positions.size(); i += 3) {
        const core::vector3df &a = m.positions[i];
        const core::vector3df &b = m.positions[i + 1];
        const core::vector3df &c = m.positions[i + 2];
        // Each triangle forms a tetrahedron with the origin, of signed volume a.(b x c)/6: the
        // corners (1,0,0), (0,1,0), (0,0,1) give 1/6. On a closed surface the parts outside
        // cancel, so the origin need not lie inside.
        v += double(a.dotProduct(b.crossProduct(c))) / 6.0;
    }
    return v;
}

struct ModelCase {
    const char *path;
    const char *texture; // file name the material refers to
    size_t minTriangles, maxTriangles;
    float minAcross, maxAcross; // largest extent, in file units
};

void PrintTo(const ModelCase &c, std::ostream *os)
{
    *os << c.path;
}

const ModelCase kModels[] = {
    {"models/raptor.3ds", "raptor.tga", 300, 4000, 46.0f, 54.0f},
    {"rocks/rock1.3ds", "rock.jpg", 80, 120, 18.0f, 22.0f},
    {"rocks/rock2.3ds", "rock.jpg", 80, 120, 18.0f, 22.0f},
    {"rocks/rock3.3ds", "rock.jpg", 80, 120, 18.0f, 22.0f},
    {"rocks/rock4.3ds", "rock.jpg", 80, 120, 18.0f, 22.0f},
};

class Models : public ::testing::TestWithParam<ModelCase>
{
  protected:
    // A fatal failure here keeps the test body from running, so the tests below can count on at
    // least one vertex.
    void SetUp() override
    {
        ASSERT_NE(engine(), nullptr);
        mesh_ = load(GetParam().path);
        ASSERT_FALSE(mesh_.positions.empty()) << "the engine cannot load " << GetParam().path;
    }
    Loaded mesh_;
};

TEST_P(Models, HasItsSizeAndTriangleCount)
{
    const ModelCase &c = GetParam();
    const size_t triangles = mesh_.positions.size() / 3;
    EXPECT_GE(triangles, c.minTriangles);
    EXPECT_LE(triangles, c.maxTriangles);
    const core::vector3df e = mesh_.box.getExtent();
    // The longest side along any axis, so the limits hold whichever way the model lies.
    const float across = std::max({e.X, e.Y, e.Z});
    EXPECT_GE(across, c.minAcross);
    EXPECT_LE(across, c.maxAcross);
    EXPECT_NEAR(mesh_.box.getCenter().X, 0.0f, 1.0f) << "not centred";
}

TEST_P(Models, IsTexturedWithItsOwnTexture)
{
    // The limits start inside out so that the first coordinate replaces them. If all coordinates
    // are equal, the spread is 0 and the checks fail.
    float uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
    for (const core::vector2df &t : mesh_.uvs) {
        uMin = std::min(uMin, t.X);
        uMax = std::max(uMax, t.X);
        vMin = std::min(vMin, t.Y);
        vMax = std::max(vMax, t.Y);
    }
    EXPECT_GT(uMax - uMin, 0.3f) << "texture coordinates missing";
    EXPECT_GT(vMax - vMin, 0.3f) << "texture coordinates missing";
    ASSERT_FALSE(mesh_.textures.empty());
    for (const std::string &t : mesh_.textures) {
        // The engine's name includes the folder, so only its end is compared. The length has to be
        // checked first: the sizes are unsigned, and the subtraction would wrap round for a
        // shorter name.
        ASSERT_GE(t.size(), std::strlen(GetParam().texture)) << "a material has no texture";
        EXPECT_EQ(t.substr(t.size() - std::strlen(GetParam().texture)), GetParam().texture);
    }
}

TEST_P(Models, FacesPointOutwards)
{
    // A closed solid wound inside out would show its back faces only.
    const core::vector3df e = mesh_.box.getExtent();
    // A box of 20 x 20 x 20 holds 8000, so the volume must exceed 400. Inward winding makes it
    // negative, and a mixture partly cancels out.
    const double boxVolume = double(e.X) * e.Y * e.Z;
    const double v = signedVolume(mesh_);
    EXPECT_GT(v, boxVolume * 0.05) << "signed volume " << v;
}

// Test names allow only letters, digits and underscores: models/raptor.3ds becomes
// models_raptor_3ds.
INSTANTIATE_TEST_SUITE_P(Assets, Models, ::testing::ValuesIn(kModels), [](const auto &test) {
    std::string name = test.param.path;
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(RaptorModel, PointsUpTheScreenWithItsBackToTheCamera)
{
    const Loaded ship = load("models/raptor.3ds");
    ASSERT_FALSE(ship.positions.empty());
    // As the game draws it: turned by (0, 180, 0) about its origin.
    core::matrix4 turn;
    // A half turn about y maps (x, y, z) to (-x, y, -z), so the nose stays up while left and
    // right, front and back change places.
    turn.setRotationDegrees(core::vector3df(0, 180, 0));
    core::vector3df nose(0, -1e9f, 0);
    float front = 0, back = 0, towardsCamera = 0, awayFromCamera = 0;
    for (core::vector3df p : ship.positions) {
        turn.transformVect(p);
        if (p.Y > nose.Y)
            nose = p;
        // front and back are the greatest half widths above y = 10 and below y = -5; the stretch
        // between counts for neither. With a back of 24, the front must stay below 12.
        if (p.Y > 10)
            front = std::max(front, std::fabs(p.X));
        if (p.Y < -5)
            back = std::max(back, std::fabs(p.X));
        towardsCamera = std::max(towardsCamera, -p.Z);
        awayFromCamera = std::max(awayFromCamera, p.Z);
    }
    // The camera sits at -z looking up +y a little: the nose is the top of the
    // screen, the wings sweep back below it, and the back (canopy, fins) faces
    // the camera.
    EXPECT_NEAR(nose.X, 0.0f, 1.0f);
    EXPECT_GT(nose.Y, 20.0f);
    EXPECT_LT(front * 2, back);
    EXPECT_GT(towardsCamera, awayFromCamera * 1.5f);
    // The box is that of the unturned ship, but a half turn leaves the extents as they are.
    const core::vector3df e = ship.box.getExtent();
    EXPECT_GT(e.X, 44.0f); // hit box 50 x 50
    EXPECT_GT(e.Y, 44.0f);
    EXPECT_LT(e.Z, e.X * 0.4f); // a flat fighter, seen from above
}

TEST(RockModels, AreFourDifferentLumpyStones)
{
    std::vector<core::vector3df> extents;
    for (const char *f : {"rocks/rock1.3ds", "rocks/rock2.3ds", "rocks/rock3.3ds", "rocks/rock4.3ds"}) {
        const Loaded rock = load(f);
        ASSERT_FALSE(rock.positions.empty()) << f;
        const core::vector3df e = rock.box.getExtent();
        const float longest = std::max({e.X, e.Y, e.Z}), shortest = std::min({e.X, e.Y, e.Z});
        // With a longest side of 20, the shortest must be more than 10.
        EXPECT_GT(shortest, longest * 0.5f) << f << " is a slab, not a stone";
        // Lumpy: the distance of surface points from the centre varies.
        const core::vector3df centre = rock.box.getCenter();
        float near = 1e9f, far = 0;
        for (const core::vector3df &p : rock.positions) {
            near = std::min(near, p.getDistanceFrom(centre));
            far = std::max(far, p.getDistanceFrom(centre));
        }
        // A sphere would give a spread near 0; a stone 20 long needs more than 2.4.
        EXPECT_GT(far - near, longest * 0.12f) << f << " is too smooth";
        // Compares with every rock before this one, so all pairs are covered. Two count as the
        // same only if all three extents agree within 0.05.
        for (const core::vector3df &other : extents)
            EXPECT_FALSE(other.equals(e, 0.05f)) << f;
        extents.push_back(e);
    }
}

} // namespace
