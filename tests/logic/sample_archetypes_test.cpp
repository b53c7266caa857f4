// The sample archetype file describes the game's own bodies: each template
// against a body the game builds, so that a figure changed on one side shows.
#include "scene.h"

#include "archetype/parse_factory.h"
#include "assets/manifest.h"
#include "entities/Asteroid.h"
#include "entities/Bullet.h"
#include "entities/Nebula.h"
#include "entities/Star.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace
{

class SampleArchetypes : public SceneTest
{
  protected:
    static std::map<std::string, Archetype> readSample()
    {
        // The reader reports what it reads on standard output.
        std::ostringstream report;
        std::streambuf *kept = std::cout.rdbuf(report.rdbuf());
        auto archetypes = parse_factory(ORBIVANE_SAMPLE_ARCHETYPES);
        std::cout.rdbuf(kept);
        return archetypes;
    }

    // The path as the template gives it: from its start, points relative to the first.
    template <typename Body> static void expectPath(const Archetype &a, Body &body)
    {
        const irr::core::array<irr::core::vector3df> path = body.calculateTragectory();
        ASSERT_EQ(a.path.size(), path.size()) << a.name;
        for (irr::u32 i = 0; i < path.size(); ++i) {
            const irr::core::vector3df d = path[i] - path[0];
            EXPECT_EQ(a.path[i].x, static_cast<int>(d.X)) << a.name << " point " << i;
            EXPECT_EQ(a.path[i].y, static_cast<int>(d.Y)) << a.name << " point " << i;
            EXPECT_EQ(a.path[i].z, static_cast<int>(d.Z)) << a.name << " point " << i;
        }
    }

    static void expectTexture(const std::string &file, irr::scene::ISceneNode *node)
    {
        const irr::video::ITexture *texture = node->getMaterial(0).getTexture(0);
        ASSERT_NE(texture, nullptr) << file;
        const std::string name = texture->getName().getPath().c_str();
        EXPECT_GE(name.size(), file.size());
        EXPECT_EQ(name.substr(name.size() - std::min(name.size(), file.size())), file);
    }

    // A background body: one picture on a path, for a time.
    template <typename Body> static void expectPicture(const Archetype &a, Body &body)
    {
        EXPECT_EQ(a.duration, static_cast<int>(body.duration));
        ASSERT_EQ(a.billboards.size(), 1u);
        expectTexture(a.billboards.front().texture, body.nodes->front());
        expectPath(a, body);
    }

    const std::map<std::string, Archetype> sample = readSample();
};

TEST_F(SampleArchetypes, ShotIsTheGamesShot)
{
    const Archetype &a = sample.at("shot");
    Bullet shot(irr::core::vector3df(0, 0, 0), 0);
    EXPECT_EQ(a.duration, static_cast<int>(shot.duration));
    EXPECT_EQ(a.size, (std::array<int, 2>{static_cast<int>(shot.width), static_cast<int>(shot.height)}));
    EXPECT_EQ(a.health, shot.health);
    EXPECT_EQ(a.pointValue, shot.pointValue);
    EXPECT_EQ(a.damageNumber, shot.damageNumber);
    EXPECT_EQ(a.damage, shot.damage);
    expectPath(a, shot);

    // The picture is the shot's box, drawn a little larger than its hit box, with a light.
    irr::scene::ISceneNode *box = shot.nodes->front();
    ASSERT_EQ(a.billboards.size(), 1u);
    const irr::core::vector3df drawn = box->getScale();
    EXPECT_EQ(a.billboards.front().size,
              (std::array<int, 2>{static_cast<int>(drawn.X), static_cast<int>(drawn.Y)}));
    expectTexture(a.billboards.front().texture, box);
    ASSERT_EQ(a.lights.size(), 1u);
    ASSERT_EQ(box->getChildren().size(), 1u);
    auto *light = static_cast<irr::scene::ILightSceneNode *>(*box->getChildren().begin());
    ASSERT_EQ(light->getType(), irr::scene::ESNT_LIGHT);
    EXPECT_EQ(a.lights.front().range, static_cast<int>(light->getRadius()));
    const irr::video::SColor colour = light->getLightData().DiffuseColor.toSColor();
    EXPECT_EQ(a.lights.front().colour,
              (std::array<int, 3>{static_cast<int>(colour.getRed()), static_cast<int>(colour.getGreen()),
                                  static_cast<int>(colour.getBlue())}));
}

TEST_F(SampleArchetypes, RocksAreTheGamesRocksBeforeTheirRandomGrowth)
{
    const char *const models[] = {asset::rockModel1, asset::rockModel2, asset::rockModel3, asset::rockModel4};
    // The file holds a typical flight time, within those the game draws.
    irr::u32 shortest = ~0u, longest = 0;
    for (int k = 1; k <= 4; ++k) {
        const Archetype &a = sample.at("rock" + std::to_string(k));
        ASSERT_EQ(a.meshes.size(), 1u);
        const Mesh &mesh = a.meshes.front();
        EXPECT_EQ(mesh.file, models[k - 1]);
        EXPECT_EQ(mesh.texture, asset::rockTexture);
        // Each rock the game builds is the template grown by one random
        // factor: its hit box, model scale and points; its health by another.
        for (int i = 0; i < 20; ++i) {
            Asteroid rock(irr::core::vector3df(0, 900, 0), 0);
            SCOPED_TRACE(a.name + ", rock " + std::to_string(i));
            irr::scene::ISceneNode *node = rock.nodes->front();
            const double grown = node->getScale().X / mesh.scale;
            EXPECT_GE(grown, 1.0);
            EXPECT_NEAR(rock.width, a.size[0] * grown, 1e-3);
            EXPECT_NEAR(rock.height, a.size[1] * grown, 1e-3);
            // Points are counted in tens of the grown figure; the scale holds
            // the factor only to a float's precision.
            const int fewer = static_cast<int>(a.pointValue * grown - 1e-4) * 10;
            const int more = static_cast<int>(a.pointValue * grown + 1e-4) * 10;
            EXPECT_TRUE(rock.pointValue == fewer || rock.pointValue == more) << rock.pointValue;
            // The health's factor is drawn with the growth: 1 + 2/7 of it.
            EXPECT_NEAR(rock.health, a.health * (grown - 1.0) * 3.5, 1.0);
            EXPECT_EQ(a.damageNumber, rock.damageNumber);
            EXPECT_EQ(a.damage, rock.damage);
            expectTexture(mesh.texture, node);
            expectPath(a, rock);
            shortest = std::min(shortest, rock.duration);
            longest = std::max(longest, rock.duration);
            rock.deleteAnimated();
        }
    }
    for (int k = 1; k <= 4; ++k) {
        const int duration = sample.at("rock" + std::to_string(k)).duration;
        EXPECT_GE(duration, static_cast<int>(shortest));
        EXPECT_LE(duration, static_cast<int>(longest));
    }
}

TEST_F(SampleArchetypes, BackgroundBodiesAreTheGames)
{
    const Archetype &starTemplate = sample.at("star");
    Star star(irr::core::vector3df(0, 900, 200), 0);
    expectPicture(starTemplate, star);
    // A typical size, among those the game gives its stars.
    std::set<int> starSides;
    for (int i = 0; i < 200; ++i) {
        Star another(irr::core::vector3df(0, 900, 200), 0);
        const auto *billboard = static_cast<irr::scene::IBillboardSceneNode *>(another.nodes->front());
        EXPECT_EQ(billboard->getSize().Width, billboard->getSize().Height);
        starSides.insert(static_cast<int>(billboard->getSize().Width));
        another.deleteAnimated();
    }
    const std::array<int, 2> starSize = starTemplate.billboards.front().size;
    EXPECT_EQ(starSize[0], starSize[1]);
    EXPECT_EQ(starSides.count(starSize[0]), 1u) << starSize[0];

    const Archetype &nebulaTemplate = sample.at("nebula");
    Nebula nebula(irr::core::vector3df(0, 1500, 300), 0);
    expectPicture(nebulaTemplate, nebula);
    // A typical cloud: as wide as some the game makes, and of their shape.
    const std::array<int, 2> cloud = nebulaTemplate.billboards.front().size;
    irr::core::dimension2df widest(0.0f, 0.0f);
    for (int i = 0; i < 50; ++i) {
        Nebula another(irr::core::vector3df(0, 1500, 300), 0);
        const auto *billboard = static_cast<irr::scene::IBillboardSceneNode *>(another.nodes->front());
        const irr::core::dimension2df size = billboard->getSize();
        if (size.Width > widest.Width)
            widest = size;
        if (static_cast<int>(size.Width) == cloud[0]) {
            EXPECT_EQ(static_cast<int>(size.Height), cloud[1]);
        }
        another.deleteAnimated();
    }
    EXPECT_LE(cloud[0], static_cast<int>(widest.Width));
    EXPECT_NEAR(cloud[1], cloud[0] * widest.Height / widest.Width, 1.0);
}

} // namespace
