// Every picture and texture, read back through the engine's own loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "assets/scaled.h"
#include "engine.h"

using namespace irr;
using assettest::engine;
using assettest::gamePath;

namespace
{

enum class Kind {
    Cutout,       // a picture with alpha: transparent round it, opaque in it
    Opaque,       // a plain texture
    Tiling,       // a plain texture that repeats both ways
    LightOnBlack, // drawn additively: black at every edge
    GlowAlpha,    // light on black whose alpha follows it
    Wrapping,     // drawn additively round a sphere: tiles from left to right
};

struct PictureCase {
    const char *path;
    u32 width, height;
    Kind kind;
};

void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.path;
}

const PictureCase kPictures[] = {
    {"gui/title1.png", 360, 120, Kind::Cutout},
    {"gui/smallnewgame.png", 168, 34, Kind::Cutout},
    {"gui/smallcontrols.png", 159, 34, Kind::Cutout},
    {"gui/smallquit.png", 76, 34, Kind::Cutout},
    {"gui/smallstorm.png", 100, 34, Kind::Cutout},
    {"gui/smalloptions.png", 146, 34, Kind::Cutout},
    {"gui/resume.png", 146, 34, Kind::Cutout},
    {"gui/quittomenu.png", 186, 34, Kind::Cutout},
    {"gui/controldiag.png", 304, 340, Kind::Cutout},
    {"gui/game_over.tga", 300, 120, Kind::Cutout},
    {"gui/hud_ship.png", 17, 17, Kind::Cutout},
    {"gui/hud_score.png", 45, 17, Kind::Cutout},
    {"gui/hud_classic.png", 56, 17, Kind::Cutout},
    {"gui/hud_storm.png", 48, 17, Kind::Cutout},
    {"gui/paused.png", 400, 120, Kind::Cutout},
    {"sprites/blueshot2.png", 32, 128, Kind::Cutout},
    {"sprites/scatter.png", 32, 32, Kind::GlowAlpha},
    {"sprites/explodeheat.tga", 128, 128, Kind::GlowAlpha},
    {"rocks/rock.jpg", 256, 256, Kind::Tiling},
    {"models/raptor.tga", 256, 256, Kind::Opaque},
    {"models/shield.tga", 256, 128, Kind::Wrapping},
    {"backgrounds/star.tga", 64, 64, Kind::LightOnBlack},
    {"backgrounds/clouds1.png", 512, 320, Kind::LightOnBlack},
    {"icons/48x48/orbivane.png", 48, 48, Kind::Cutout},
    {"icons/64x64/orbivane.png", 64, 64, Kind::Cutout},
    {"icons/128x128/orbivane.png", 128, 128, Kind::Cutout},
    {"icons/256x256/orbivane.png", 256, 256, Kind::Cutout},
};

std::vector<PictureCase> only(std::initializer_list<Kind> kinds)
{
    std::vector<PictureCase> out;
    for (const PictureCase &c : kPictures)
        if (std::find(kinds.begin(), kinds.end(), c.kind) != kinds.end())
            out.push_back(c);
    return out;
}

std::string caseName(const ::testing::TestParamInfo<PictureCase> &info)
{
    std::string name = info.param.path;
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

class Pictures : public ::testing::TestWithParam<PictureCase>
{
  protected:
    void SetUp() override
    {
        ASSERT_NE(engine(), nullptr);
        image_ = engine()->getVideoDriver()->createImageFromFile(gamePath(GetParam().path).c_str());
        ASSERT_NE(image_, nullptr) << "the engine cannot read " << GetParam().path;
    }
    void TearDown() override
    {
        if (image_)
            image_->drop();
    }
    video::SColor at(u32 x, u32 y) const { return image_->getPixel(x, y); }
    static u32 brightest(video::SColor c) { return std::max({c.getRed(), c.getGreen(), c.getBlue()}); }

    video::IImage *image_ = nullptr;
};

TEST_P(Pictures, HasItsSizeAndIsNotBlank)
{
    const PictureCase &c = GetParam();
    EXPECT_EQ(image_->getDimension().Width, c.width);
    EXPECT_EQ(image_->getDimension().Height, c.height);
    u32 lo = 255, hi = 0;
    for (u32 y = 0; y < c.height; ++y)
        for (u32 x = 0; x < c.width; ++x) {
            lo = std::min(lo, brightest(at(x, y)));
            hi = std::max(hi, brightest(at(x, y)));
        }
    EXPECT_GT(hi - lo, 100u) << "hardly any contrast";
    // The game fetches it as a texture; the null driver still decodes it.
    EXPECT_NE(engine()->getVideoDriver()->getTexture(gamePath(c.path).c_str()), nullptr);
}

TEST_P(Pictures, HasAnAlphaChannelExactlyWhereTheMaterialUsesIt)
{
    const PictureCase &c = GetParam();
    const bool wantsAlpha = c.kind == Kind::Cutout || c.kind == Kind::GlowAlpha;
    EXPECT_EQ(image_->getColorFormat() == video::ECF_A8R8G8B8, wantsAlpha);
}

class AlphaPictures : public Pictures
{
};

TEST_P(AlphaPictures, AreTransparentRoundAndOpaqueInside)
{
    const PictureCase &c = GetParam();
    u32 clear = 0, solid = 0;
    for (u32 y = 0; y < c.height; ++y)
        for (u32 x = 0; x < c.width; ++x) {
            const u32 a = at(x, y).getAlpha();
            clear += a == 0;
            solid += a >= 250;
        }
    EXPECT_GT(clear, 0u);
    EXPECT_GT(solid, 0u);
    for (auto corner :
         {std::pair<u32, u32>{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}})
        EXPECT_EQ(at(corner.first, corner.second).getAlpha(), 0u) << "corner is not transparent";
}

class AdditivePictures : public Pictures
{
};

TEST_P(AdditivePictures, FadeToBlackAtEveryEdge)
{
    const PictureCase &c = GetParam();
    u32 edge = 0, top = 0;
    for (u32 y = 0; y < c.height; ++y)
        for (u32 x = 0; x < c.width; ++x)
            top = std::max(top, brightest(at(x, y)));
    for (u32 x = 0; x < c.width; ++x)
        edge = std::max({edge, brightest(at(x, 0)), brightest(at(x, c.height - 1))});
    for (u32 y = 0; y < c.height; ++y)
        edge = std::max({edge, brightest(at(0, y)), brightest(at(c.width - 1, y))});
    EXPECT_LE(edge, 8u);
    EXPECT_GT(top, 150u) << "too faint to show when added";
    if (c.kind == Kind::GlowAlpha) {
        // The particle material ignores texture alpha: faint texels must be dark
        // too, or each particle shows as a square.
        for (u32 y = 0; y < c.height; ++y)
            for (u32 x = 0; x < c.width; ++x)
                if (at(x, y).getAlpha() < 8) {
                    ASSERT_LE(brightest(at(x, y)), 16u) << x << "," << y;
                }
    }
}

// Mean luminance step between neighbouring columns inside a picture, and
// across the wrap from its last column to its first.
void columnSteps(video::IImage *img, double &inside, double &wrap)
{
    const u32 w = img->getDimension().Width, h = img->getDimension().Height;
    auto lum = [&](u32 x, u32 y) { return double(img->getPixel(x, y).getLuminance()); };
    inside = wrap = 0;
    for (u32 y = 0; y < h; ++y) {
        for (u32 x = 0; x + 1 < w; ++x)
            inside += std::fabs(lum(x, y) - lum(x + 1, y));
        wrap += std::fabs(lum(w - 1, y) - lum(0, y));
    }
    inside /= double(h) * (w - 1);
    wrap /= h;
}

class RepeatingPictures : public Pictures
{
};

TEST_P(RepeatingPictures, TileWithoutVisibleSeams)
{
    const PictureCase &c = GetParam();
    const bool acrossOnly = c.kind == Kind::Wrapping;
    double inside, wrap;
    columnSteps(image_, inside, wrap);
    EXPECT_LT(wrap, inside * 1.6) << "a seam between the right edge and the left";
    if (acrossOnly)
        return;
    // Rows: the same on the picture turned a quarter round.
    const u32 w = c.width, h = c.height;
    video::IImage *turned = engine()->getVideoDriver()->createImage(video::ECF_A8R8G8B8, {h, w});
    for (u32 y = 0; y < h; ++y)
        for (u32 x = 0; x < w; ++x)
            turned->setPixel(y, x, at(x, y));
    columnSteps(turned, inside, wrap);
    turned->drop();
    EXPECT_LT(wrap, inside * 1.6) << "a seam between the bottom edge and the top";
}

INSTANTIATE_TEST_SUITE_P(Assets, Pictures, ::testing::ValuesIn(kPictures), caseName);
INSTANTIATE_TEST_SUITE_P(Assets, AlphaPictures, ::testing::ValuesIn(only({Kind::Cutout, Kind::GlowAlpha})),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Assets, AdditivePictures,
                         ::testing::ValuesIn(only({Kind::LightOnBlack, Kind::GlowAlpha})), caseName);
INSTANTIATE_TEST_SUITE_P(Assets, RepeatingPictures, ::testing::ValuesIn(only({Kind::Tiling, Kind::Wrapping})),
                         caseName);

// The interface's pictures at each larger step: of the base picture's size
// times the step (HUD captions as wide as their lettering), cut out like it,
// and the same picture: both shrunk to the same coarse blocks, they differ by
// little more than where the finer edges fall.
struct ScaledCase {
    PictureCase base;
    float step;
};

void PrintTo(const ScaledCase &c, std::ostream *os)
{
    *os << asset::scaledAsset(c.base.path, c.step);
}

std::vector<ScaledCase> scaledCases()
{
    std::vector<ScaledCase> out;
    for (const PictureCase &c : kPictures)
        if (std::string(c.path).rfind("gui/", 0) == 0)
            for (float step : asset::scaleSteps)
                out.push_back({c, step});
    return out;
}

// Premultiplied RGBA, 0..1, of a picture shrunk to w x h by the area each
// of the smaller picture's pixels covers.
std::vector<double> shrunk(video::IImage *img, u32 w, u32 h)
{
    const u32 W = img->getDimension().Width, H = img->getDimension().Height;
    const double fx = double(W) / w, fy = double(H) / h;
    std::vector<double> out(size_t(w) * h * 4, 0.0);
    for (u32 y = 0; y < h; ++y)
        for (u32 x = 0; x < w; ++x) {
            double sum[4] = {0, 0, 0, 0}, area = 0;
            for (u32 Y = u32(y * fy); Y < std::min(H, u32(std::ceil((y + 1) * fy))); ++Y)
                for (u32 X = u32(x * fx); X < std::min(W, u32(std::ceil((x + 1) * fx))); ++X) {
                    const double a = std::min((x + 1) * fx, X + 1.0) - std::max(x * fx, double(X));
                    const double b = std::min((y + 1) * fy, Y + 1.0) - std::max(y * fy, double(Y));
                    const video::SColor c = img->getPixel(X, Y);
                    const double alpha = c.getAlpha() / 255.0;
                    sum[0] += a * b * c.getRed() / 255.0 * alpha;
                    sum[1] += a * b * c.getGreen() / 255.0 * alpha;
                    sum[2] += a * b * c.getBlue() / 255.0 * alpha;
                    sum[3] += a * b * alpha;
                    area += a * b;
                }
            for (int k = 0; k < 4; ++k)
                out[(size_t(y) * w + x) * 4 + k] = sum[k] / area;
        }
    return out;
}

class ScaledPictures : public ::testing::TestWithParam<ScaledCase>
{
};

TEST_P(ScaledPictures, AreTheBasePicturePaintedLarger)
{
    const ScaledCase &c = GetParam();
    video::IVideoDriver *driver = engine()->getVideoDriver();
    video::IImage *base = driver->createImageFromFile(gamePath(c.base.path).c_str());
    video::IImage *large =
        driver->createImageFromFile(gamePath(asset::scaledAsset(c.base.path, c.step)).c_str());
    ASSERT_NE(base, nullptr);
    ASSERT_NE(large, nullptr) << "no larger picture at " << c.step;
    const u32 w = base->getDimension().Width, h = base->getDimension().Height;
    const u32 W = large->getDimension().Width, H = large->getDimension().Height;
    EXPECT_EQ(H, u32(asset::scaledSide(int(h), c.step)));
    if (std::string(c.base.path).rfind("gui/hud_", 0) == 0)
        EXPECT_NEAR(double(W), w * c.step, 1 + c.step) << "a caption as wide as its lettering";
    else
        EXPECT_EQ(W, u32(asset::scaledSide(int(w), c.step)));
    EXPECT_EQ(large->getColorFormat(), video::ECF_A8R8G8B8);
    for (auto corner : {std::pair<u32, u32>{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}})
        EXPECT_EQ(large->getPixel(corner.first, corner.second).getAlpha(), 0u) << "corner is not transparent";

    // In blocks of 4 x 4 base pixels, so that where a glyph's edge falls at
    // another size does not count, but a part painted elsewhere or at another size does.
    const u32 bw = std::max(1u, w / 4), bh = std::max(1u, h / 4);
    const std::vector<double> a = shrunk(large, bw, bh), b = shrunk(base, bw, bh);
    double mean = 0, most = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        mean += std::fabs(a[i] - b[i]);
        most = std::max(most, std::fabs(a[i] - b[i]));
    }
    mean /= double(a.size());
    // Measured: means up to 0.03, blocks up to 0.28 apart; lettering at the
    // base size in a larger button, 0.68 and more.
    EXPECT_LT(mean, 0.04) << "shrunk back, it is another picture";
    EXPECT_LT(most, 0.4) << "shrunk back, a part of it is elsewhere or of another size";
    base->drop();
    large->drop();
}

INSTANTIATE_TEST_SUITE_P(Assets, ScaledPictures, ::testing::ValuesIn(scaledCases()),
                         [](const ::testing::TestParamInfo<ScaledCase> &test) {
                             std::string name = asset::scaledAsset(test.param.base.path, test.param.step);
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(NebulaTexture, IsSixteenToTen)
{
    video::IImage *img =
        engine()->getVideoDriver()->createImageFromFile(gamePath("backgrounds/clouds1.png").c_str());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getDimension().Width * 10, img->getDimension().Height * 16);
    img->drop();
}

} // namespace
