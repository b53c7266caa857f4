// The game's TGA files are run-length encoded, and the engine reads the
// encoded file back to exactly the pixels of the plain one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen/tga_rle.h"
#include "assets/manifest.h"
#include "engine.h"

using namespace irr;
using assettest::engine;
using assettest::gamePath;

namespace
{

std::vector<std::uint8_t> readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The packets of an encoded file, line by line: none crosses the end of a
// scan line, and together they hold every pixel once.
void expectPacketsInLines(const std::vector<std::uint8_t> &tga)
{
    const std::size_t width = tga[12] | std::size_t(tga[13]) << 8, height = tga[14] | std::size_t(tga[15])
                                                                                          << 8;
    const std::size_t bytes = tga[16] / 8;
    std::size_t p = 18 + tga[0];
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width;) {
            ASSERT_LT(p, tga.size());
            const std::size_t count = (tga[p] & 0x7F) + 1;
            ASSERT_LE(x + count, width) << "a packet crosses the end of line " << y;
            p += 1 + (tga[p] & 0x80 ? bytes : count * bytes);
            x += count;
        }
    }
    // What follows the pixels is the 2.0 footer the engine's writer puts there.
    ASSERT_EQ(tga.size() - p, 26u);
    EXPECT_EQ(std::string(tga.end() - 18, tga.end() - 2), "TRUEVISION-XFILE");
}

video::IImage *load(const std::string &path)
{
    return engine()->getVideoDriver()->createImageFromFile(path.c_str());
}

void expectSamePixels(video::IImage *a, video::IImage *b)
{
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->getDimension(), b->getDimension());
    ASSERT_EQ(a->getColorFormat(), b->getColorFormat());
    const core::dimension2d<u32> size = a->getDimension();
    int differ = 0;
    for (u32 y = 0; y < size.Height; ++y)
        for (u32 x = 0; x < size.Width; ++x)
            differ += a->getPixel(x, y) != b->getPixel(x, y);
    EXPECT_EQ(differ, 0);
}

struct Fixture {
    const char *name;
    u32 width, height;
    bool alpha;
};

// Pixels that make every kind of packet: long flat stretches (past 128
// pixels, and across line ends), two equal pixels, noise, alpha alone changing.
std::uint32_t pixelAt(u32 x, u32 y, u32 width)
{
    if (y % 7 == 3)
        return 0xFF000000u | ((x * 2654435761u + y * 40503u) >> 8 & 0xFFFFFFu);
    if (x < width / 3)
        return 0xFF203040u;
    if (x % 5 < 2)
        return (x % 2 ? 0x80000000u : 0x7F000000u) | 0x00102030u;
    return 0xFF000000u | (x / 4) << 16 | y;
}

class TgaRunLength : public testing::TestWithParam<Fixture>
{
};

TEST_P(TgaRunLength, TheEngineReadsTheEncodedFileAsThePlainOne)
{
    const Fixture f = GetParam();
    video::IVideoDriver *driver = engine()->getVideoDriver();
    video::IImage *argb = driver->createImage(video::ECF_A8R8G8B8, {f.width, f.height});
    for (u32 y = 0; y < f.height; ++y)
        for (u32 x = 0; x < f.width; ++x)
            argb->setPixel(x, y, video::SColor(pixelAt(x, y, f.width)));
    video::IImage *picture = argb;
    if (!f.alpha) {
        picture = driver->createImage(video::ECF_R8G8B8, {f.width, f.height});
        argb->copyTo(picture);
    }
    const std::string plainPath = testing::TempDir() + "plain-" + f.name + ".tga";
    const std::string packedPath = testing::TempDir() + "packed-" + f.name + ".tga";
    ASSERT_TRUE(driver->writeImageToFile(picture, plainPath.c_str()));
    const std::vector<std::uint8_t> plain = readAll(plainPath);
    ASSERT_EQ(plain[2], 2) << "the engine's writer no longer writes plain TGA files";
    const std::vector<std::uint8_t> packed = assetgen::runLengthTga(plain);
    ASSERT_EQ(packed[2], 10);
    EXPECT_TRUE(std::equal(packed.begin() + 3, packed.begin() + 18, plain.begin() + 3)) << "header changed";
    expectPacketsInLines(packed);
    writeAll(packedPath, packed);

    video::IImage *fromPlain = load(plainPath);
    video::IImage *fromPacked = load(packedPath);
    expectSamePixels(fromPlain, fromPacked);
    for (video::IImage *image : {fromPlain, fromPacked})
        if (image)
            image->drop();
    if (picture != argb)
        picture->drop();
    argb->drop();
    std::remove(plainPath.c_str());
    std::remove(packedPath.c_str());
}

INSTANTIATE_TEST_SUITE_P(Pictures, TgaRunLength,
                         testing::Values(Fixture{"alpha", 300, 41, true}, Fixture{"opaque", 257, 9, false},
                                         Fixture{"one_pixel_wide", 1, 5, true},
                                         Fixture{"one_line", 129, 1, false}),
                         [](const testing::TestParamInfo<Fixture> &test) {
                             return std::string(test.param.name);
                         });

TEST(TgaRunLength, AnythingButAPlainTrueColourFileIsLeftAsItWas)
{
    const std::vector<std::uint8_t> cases[] = {
        {},
        std::vector<std::uint8_t>(10, 0),
        // A colour-mapped file (type 1) and one cut off before its pixels.
        {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0, 1, 0, 1, 0, 8, 0x20, 0, 0, 0, 0},
        {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 32, 0x28, 1, 2, 3},
    };
    for (const std::vector<std::uint8_t> &bytes : cases)
        EXPECT_EQ(assetgen::runLengthTga(bytes), bytes);
}

// Every TGA file the generator makes is encoded, the game-over pictures to
// less than half their plain size; the picture tests read them all through
// the engine.
TEST(TgaRunLength, TheGameOverPicturesAreEncoded)
{
    for (const char *file : asset::files) {
        const std::string name = file;
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".tga") != 0)
            continue;
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> tga = readAll(gamePath(name));
        ASSERT_GE(tga.size(), 18u);
        EXPECT_EQ(tga[2], 10);
        expectPacketsInLines(tga);
        const std::size_t plainSize =
            18 + 26 + std::size_t(tga[12] | tga[13] << 8) * (tga[14] | tga[15] << 8) * (tga[16] / 8);
        if (name.rfind("gui/game_over", 0) == 0) {
            EXPECT_LT(tga.size() * 2, plainSize) << tga.size() << " bytes of " << plainSize;
        }
    }
}

} // namespace
