// The sample file shipped with the game describes its own bodies.
#include "archetype/parse_factory.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace
{

std::map<std::string, Archetype> readSample()
{
    CoutCapture capture;
    return parse_factory(ORBIVANE_SAMPLE_ARCHETYPES);
}

void expectStraightPath(const Archetype &a, int yOffset)
{
    ASSERT_EQ(a.path.size(), 2u) << a.name;
    EXPECT_EQ(a.path[0].x, 0);
    EXPECT_EQ(a.path[0].y, 0);
    EXPECT_EQ(a.path[1].x, 0);
    EXPECT_EQ(a.path[1].y, yOffset) << a.name;
    EXPECT_EQ(a.path[1].z, 0);
}

TEST(SampleArchetypes, HoldsTheGamesBodies)
{
    const auto archetypes = readSample();
    std::vector<std::string> names;
    for (const auto &entry : archetypes)
        names.push_back(entry.first);
    EXPECT_EQ(names,
              (std::vector<std::string>{"nebula", "rock1", "rock2", "rock3", "rock4", "shot", "star"}));
}

TEST(SampleArchetypes, ShotMatchesTheGame)
{
    const auto archetypes = readSample();
    const Archetype &shot = archetypes.at("shot");
    EXPECT_EQ(shot.duration, 1800);
    EXPECT_EQ(shot.size, (std::array<int, 2>{10, 40}));
    EXPECT_EQ(shot.health, 1);
    EXPECT_EQ(shot.damageNumber, 1);
    EXPECT_EQ(shot.damage, (std::vector<int>{0, 0, 0, 50}));
    ASSERT_EQ(shot.billboards.size(), 1u);
    EXPECT_EQ(shot.billboards.front().texture, "sprites/blueshot2.png");
    EXPECT_EQ(shot.billboards.front().size, (std::array<int, 2>{12, 48}));
    ASSERT_EQ(shot.lights.size(), 1u);
    EXPECT_EQ(shot.lights.front().range, 50);
    EXPECT_EQ(shot.lights.front().colour, (std::array<int, 3>{0, 51, 51}));
    expectStraightPath(shot, 700);
}

TEST(SampleArchetypes, RocksMatchTheGame)
{
    const auto archetypes = readSample();
    for (int k = 1; k <= 4; ++k) {
        const Archetype &rock = archetypes.at("rock" + std::to_string(k));
        EXPECT_GE(rock.duration, 5000);
        EXPECT_LE(rock.duration, 14999);
        EXPECT_EQ(rock.size, (std::array<int, 2>{60, 60}));
        EXPECT_EQ(rock.health, 20);
        EXPECT_EQ(rock.pointValue, 10);
        EXPECT_EQ(rock.damageNumber, 3);
        EXPECT_EQ(rock.damage, (std::vector<int>{0, 2, 5, 0}));
        ASSERT_EQ(rock.meshes.size(), 1u);
        EXPECT_EQ(rock.meshes.front().file, "rocks/rock" + std::to_string(k) + ".3ds");
        EXPECT_EQ(rock.meshes.front().texture, "rocks/rock.jpg");
        EXPECT_FLOAT_EQ(rock.meshes.front().scale, 3.0f);
        expectStraightPath(rock, -1400);
    }
}

TEST(SampleArchetypes, BackgroundBodiesMatchTheGame)
{
    const auto archetypes = readSample();
    const Archetype &star = archetypes.at("star");
    EXPECT_EQ(star.duration, 15000);
    ASSERT_EQ(star.billboards.size(), 1u);
    const Billboard &point = star.billboards.front();
    EXPECT_EQ(point.texture, "backgrounds/star.tga");
    EXPECT_EQ(point.size[0], point.size[1]);
    EXPECT_GE(point.size[0], 2);
    EXPECT_LE(point.size[0], 6);
    expectStraightPath(star, -1400);

    const Archetype &nebula = archetypes.at("nebula");
    EXPECT_EQ(nebula.duration, 17000);
    ASSERT_EQ(nebula.billboards.size(), 1u);
    const Billboard &cloud = nebula.billboards.front();
    EXPECT_EQ(cloud.texture, "backgrounds/clouds1.png");
    EXPECT_LT(cloud.size[0], 1280);
    EXPECT_EQ(cloud.size[1], cloud.size[0] * 800 / 1280);
    expectStraightPath(nebula, -2400);
}

TEST(SampleArchetypes, GameFolderHoldsTheSameFile)
{
    EXPECT_EQ(read_file(ORBIVANE_GAME_ARCHETYPES), read_file(ORBIVANE_SAMPLE_ARCHETYPES));
}

} // namespace
