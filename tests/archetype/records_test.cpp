/*
 * Checks the plain record types without reading a file: first what freshly made ones contain, then
 * that a copied archetype shares nothing with its source. The reader tests depend on these
 * defaults, for instance where a billboard has no position in the file.
 */
#include "archetype/archetype.h"

#include <gtest/gtest.h>

TEST(ArchetypeRecords, PosDefaultsToOriginAndSetsAllThree)
{
    // A const object without an initialiser compiles only if the type supplies its own default
    // values.
    const Pos origin;
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(origin.z, 0);

    Pos p(1, -2, 3);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, -2);
    EXPECT_EQ(p.z, 3);
    p.set(7, 8, -9);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 8);
    EXPECT_EQ(p.z, -9);
}

TEST(ArchetypeRecords, DefaultArchetypeIsEmpty)
{
    // Plain numbers would be indeterminate without initial values, so each one is checked for
    // zero.
    const Archetype a;
    EXPECT_TRUE(a.name.empty());
    EXPECT_EQ(a.duration, 0);
    EXPECT_EQ(a.size[0], 0);
    EXPECT_EQ(a.size[1], 0);
    EXPECT_EQ(a.health, 0);
    EXPECT_EQ(a.pointValue, 0);
    EXPECT_EQ(a.damageNumber, 0);
    EXPECT_EQ(a.smoothness, 0.0f);
    EXPECT_TRUE(a.damage.empty());
    EXPECT_TRUE(a.meshes.empty());
    EXPECT_TRUE(a.lights.empty());
    EXPECT_TRUE(a.billboards.empty());
    EXPECT_TRUE(a.path.empty());
}

TEST(ArchetypeRecords, CopyIsDeepAndIndependent)
{
    Archetype source;
    source.name = "rock";
    source.damage = {0, 2, 5, 0};
    source.meshes.push_back(Mesh{Pos(1, 2, 3), "rock.3ds", "rock.jpg", 3.0f});
    source.lights.push_back(Light{Pos(0, 5, 0), {255, 128, 0}, 40});
    source.billboards.push_back(Billboard{Pos(), {8, 8}, "glow.png"});
    source.path = {Pos(0, 0, 0), Pos(0, -1400, 0)};

    // Every container is filled beforehand, so that shared storage in any of them would show up in
    // the source.
    Archetype copy = source;
    copy.name = "changed";
    copy.damage[1] = 99;
    copy.meshes.front().file = "other.3ds";
    copy.meshes.front().pos.x = 42;
    copy.lights.front().colour[0] = 1;
    copy.billboards.front().texture = "other.png";
    copy.path[1].y = 7;
    copy.path.push_back(Pos(1, 1, 1));

    EXPECT_EQ(source.name, "rock");
    EXPECT_EQ(source.damage[1], 2);
    EXPECT_EQ(source.meshes.front().file, "rock.3ds");
    EXPECT_EQ(source.meshes.front().pos.x, 1);
    EXPECT_EQ(source.lights.front().colour[0], 255);
    EXPECT_EQ(source.billboards.front().texture, "glow.png");
    EXPECT_EQ(source.path.size(), 2u);
    EXPECT_EQ(source.path[1].y, -1400);
}
