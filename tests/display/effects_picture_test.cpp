// The game's explosions and hit sprays, drawn by each renderer over a flat
// grey wall through the game's own camera, read back from the frame. The
// effects give light: nowhere may the wall come out darker, no straight step
// of brightness may cross the fire (a particle's square drawn over what lies
// behind it), and the sparks must be points of light, not flat squares. The
// frames are kept as pictures in the output folder.

#include "engine_folder.h"
#include "fx/ParticleFX.h"
#include "screenshot.h"
#include "shell/globals.h"
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const irr::u32 wallGrey = 90;
const int straightStep = 120;

struct Renderer {
    irr::video::E_DRIVER_TYPE type;
    const char *name;
};

struct Frame {
    irr::u32 width = 0, height = 0;
    std::vector<int> grey; // the sum of red, green and blue

    int at(irr::u32 x, irr::u32 y) const { return grey[y * width + x]; }
};

Frame measured(irr::video::IImage *image)
{
    Frame frame;
    frame.width = image->getDimension().Width;
    frame.height = image->getDimension().Height;
    frame.grey.resize(std::size_t{frame.width} * frame.height);
    for (irr::u32 y = 0; y < frame.height; ++y)
        for (irr::u32 x = 0; x < frame.width; ++x) {
            const irr::video::SColor c = image->getPixel(x, y);
            frame.grey[y * frame.width + x] = static_cast<int>(c.getRed() + c.getGreen() + c.getBlue());
        }
    return frame;
}

// What the effects changed: each pixel's grey less the wall's own.
Frame difference(const Frame &frame, const Frame &wall)
{
    Frame changed = frame;
    for (std::size_t i = 0; i < changed.grey.size(); ++i)
        changed.grey[i] -= wall.grey[i];
    return changed;
}

// Sparks: points of added light of at least `least`, brighter than their
// eight neighbours and over a third brighter than anything on the square
// ring three pixels around them. A particle drawn as a flat square has none.
irr::u32 sparkPoints(const Frame &frame, int least)
{
    irr::u32 points = 0;
    for (irr::u32 y = 3; y + 3 < frame.height; ++y)
        for (irr::u32 x = 3; x + 3 < frame.width; ++x) {
            const int v = frame.at(x, y);
            if (v < least)
                continue;
            bool peak = true;
            int around = 0;
            for (int d = -3; d <= 3; ++d) {
                around = std::max({around, frame.at(x + d, y - 3), frame.at(x + d, y + 3),
                                   frame.at(x - 3, y + d), frame.at(x + 3, y + d)});
                if (d >= -1 && d <= 1)
                    for (int e = -1; e <= 1; ++e)
                        peak = peak && frame.at(x + d, y + e) <= v;
            }
            points += peak && 4 * around < 3 * v ? 1 : 0;
        }
    return points;
}

// The longest run of neighbouring pixels along a row or a column across which
// the brightness steps the same way by more than `step` (sum of channels, from
// the pixel on one side to the pixel on the other).
irr::u32 longestStraightStep(const Frame &frame, int step)
{
    irr::u32 longest = 0;
    for (const bool rows : {true, false}) {
        const irr::u32 lines = rows ? frame.height : frame.width;
        const irr::u32 length = rows ? frame.width : frame.height;
        for (irr::u32 line = 2; line + 2 < lines; ++line) {
            irr::u32 run = 0;
            int sign = 0;
            for (irr::u32 i = 0; i < length; ++i) {
                const int before = rows ? frame.at(i, line - 1) : frame.at(line - 1, i);
                const int after = rows ? frame.at(i, line + 1) : frame.at(line + 1, i);
                const int s = after > before + step ? 1 : before > after + step ? -1 : 0;
                run = s != 0 && s == sign ? run + 1 : (s != 0 ? 1 : 0);
                sign = s;
                longest = std::max(longest, run);
            }
        }
    }
    return longest;
}

class EffectsPicture : public ::testing::TestWithParam<Renderer>
{
  protected:
    void SetUp() override
    {
        engine_.enter("orbivane-effects");
        engine_.linkGameFiles(ORBIVANE_GAME_DIR);
        if (!fs::exists("sprites/explodeheat.tga"))
            GTEST_SKIP() << "the game's pictures are not built";
        if (!engine_.open(GetParam().type, 800, 600))
            GTEST_SKIP() << "no " << GetParam().name << " device on this display";
        placeCamera();
    }

    void TearDown() override { engine_.leave(); }

    EngineFolder engine_;
};

TEST_P(EffectsPicture, ExplosionsAndSparksOnlyAddLight)
{
    // The wall stands behind the field, where the rocks fly, inside the view
    // (the software renderer leaves out a triangle that crosses its edges).
    const irr::video::SColor grey(255, wallGrey, wallGrey, wallGrey);
    irr::scene::IBillboardSceneNode *wall =
        smgr->addBillboardSceneNode(nullptr, irr::core::dimension2df(760.0f, 560.0f),
                                    irr::core::vector3df(0.0f, 260.0f, 60.0f), -1, grey, grey);
    wall->setMaterialFlag(irr::video::EMF_LIGHTING, false);

    irr::ITimer *timer = device->getTimer();
    timer->stop();
    const irr::u32 start = 100000;
    timer->setTime(start);
    device->run();
    driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
    smgr->drawAll();
    irr::video::IImage *bare = readFrame(driver);
    driver->endScene();
    ASSERT_NE(bare, nullptr);
    const Frame wallAlone = measured(bare);
    bare->drop();
    irr::u32 wallPixels = 0;
    for (const int g : wallAlone.grey)
        wallPixels += g > 3 * (static_cast<int>(wallGrey) - 10) ? 1 : 0;
    ASSERT_GT(wallPixels, 200000u) << "the wall fills most of the window";
    // Two explosions that overlap, as a rock's and the ship's may, and hit
    // sprays over the fire and over the bare wall.
    std::vector<MediumExplosion> explosions = {
        MediumExplosion(irr::core::vector3df(0.0f, 280.0f, 0.0f), start),
        MediumExplosion(irr::core::vector3df(90.0f, 220.0f, 0.0f), start)};
    std::vector<BulletHitSpray> sprays = {BulletHitSpray(irr::core::vector3df(20.0f, 260.0f, 0.0f), start),
                                          BulletHitSpray(irr::core::vector3df(-250.0f, 380.0f, 0.0f), start),
                                          BulletHitSpray(irr::core::vector3df(250.0f, 100.0f, 0.0f), start)};

    const fs::path out = fs::path(ORBIVANE_TEST_OUTPUT) / "effects";
    fs::create_directories(out);
    for (irr::u32 t = start + 20; t <= start + 500; t += 20) {
        timer->setTime(t);
        device->run();
        // As the world update stops them: at the first frame past their emitting time.
        for (ParticleFX *effect :
             std::vector<ParticleFX *>{&explosions[0], &explosions[1], &sprays[0], &sprays[1], &sprays[2]})
            if (t - effect->startTime > effect->emitTime)
                effect->deleteEmitter();
        driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
        smgr->drawAll();
        const irr::u32 age = t - start;
        if (age % 100 == 0) {
            SCOPED_TRACE(std::to_string(age) + " ms");
            irr::video::IImage *image = readFrame(driver);
            ASSERT_NE(image, nullptr);
            const std::string file =
                (out / (std::string(GetParam().name) + "-" + std::to_string(age) + "ms.png")).string();
            driver->writeImageToFile(image, file.c_str());
            const Frame changed = difference(measured(image), wallAlone);
            image->drop();

            irr::u32 darker = 0, lit = 0;
            for (const int g : changed.grey) {
                // Beyond what the renderers' rounding may take off.
                darker += g < -3 * 6 ? 1 : 0;
                lit += g > 3 * 20 ? 1 : 0;
            }
            EXPECT_EQ(darker, 0u) << "pixels darker than the wall behind the effects, in " << file;
            if (age <= 300) {
                EXPECT_GT(lit, 2000u) << "the fire shows, in " << file;
            }
            const irr::u32 straight = longestStraightStep(changed, straightStep);
            const irr::u32 sparks = sparkPoints(changed, 3 * 60);
            std::printf("%s: %u pixels lit, a straight step %u pixels long at most, %u spark points\n",
                        file.c_str(), lit, straight, sparks);
            EXPECT_LT(straight, 24u) << "a straight edge, in " << file;
            // Once the shower has spread, its particles and the hit sprays are points of light.
            if (age >= 300) {
                EXPECT_GE(sparks, 40u) << "sparks that read as sparks, in " << file;
            }
        }
        driver->endScene();
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, EffectsPicture,
                         ::testing::Values(Renderer{irr::video::EDT_OPENGL, "opengl"},
                                           Renderer{irr::video::EDT_SOFTWARE, "software"},
                                           Renderer{irr::video::EDT_BURNINGSVIDEO, "software2"}),
                         [](const ::testing::TestParamInfo<Renderer> &test) { return test.param.name; });

} // namespace
