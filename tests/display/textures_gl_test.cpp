// Mip-maps of the game's textures on the real OpenGL driver, on the virtual
// display that CTest starts for this program.

#include "assets/textures.h"
#include "engine_folder.h"
#include "shell/globals.h"
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

class GlTextures : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        engine_.enter("orbivane-gl");
        if (!engine_.open(irr::video::EDT_OPENGL, 64, 64))
            GTEST_SKIP() << "no OpenGL device on this display";
    }

    void TearDown() override { engine_.leave(); }

    EngineFolder engine_;

    // Writes a picture file of the given size and pixels, to be loaded as the game loads its own.
    void writePicture(const char *name, irr::u32 width, irr::u32 height,
                      const std::function<irr::video::SColor(irr::u32, irr::u32)> &pixel)
    {
        irr::video::IImage *image =
            driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::u32>(width, height));
        for (irr::u32 y = 0; y < height; ++y)
            for (irr::u32 x = 0; x < width; ++x)
                image->setPixel(x, y, pixel(x, y));
        ASSERT_TRUE(driver->writeImageToFile(image, name));
        image->drop();
    }

    struct Range {
        irr::u32 lowest = 255, highest = 0;
    };

    // The smallest and largest red value of every mip-map level below the top, read back from the driver.
    std::vector<Range> levelRanges(irr::video::ITexture *texture)
    {
        std::vector<Range> ranges;
        irr::core::dimension2d<irr::u32> size = texture->getSize();
        for (irr::u32 level = 1; size.Width > 1 || size.Height > 1; ++level) {
            size.Width = size.Width > 1 ? size.Width / 2 : 1;
            size.Height = size.Height > 1 ? size.Height / 2 : 1;
            const auto *pixels =
                static_cast<const irr::u8 *>(texture->lock(irr::video::ETLM_READ_ONLY, level));
            EXPECT_NE(pixels, nullptr) << "level " << level;
            Range range;
            if (pixels)
                for (irr::u32 i = 0; i < size.Width * size.Height; ++i) {
                    const irr::u32 red = pixels[i * 4 + 2];
                    range.lowest = std::min(range.lowest, red);
                    range.highest = std::max(range.highest, red);
                }
            texture->unlock();
            ranges.push_back(range);
        }
        return ranges;
    }
};

TEST_F(GlTextures, FinePatternsFadeToTheirMeanAtEveryLevel)
{
    // Single-pixel stripes of black and white, on a side that halves to odd sizes
    // (160, ..., 5, 2, 1) and to levels one pixel high.
    writePicture("stripes.png", 256, 160, [](irr::u32 x, irr::u32 y) {
        return (x + y) % 2 ? irr::video::SColor(255, 255, 255, 255) : irr::video::SColor(255, 0, 0, 0);
    });
    irr::video::ITexture *texture = gameTexture("stripes.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->hasMipMaps());

    const std::vector<Range> ranges = levelRanges(texture);
    ASSERT_EQ(ranges.size(), 8u);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_GE(ranges[i].lowest, 126u) << "level " << i + 1;
        EXPECT_LE(ranges[i].highest, 129u) << "level " << i + 1;
    }
}

} // namespace
