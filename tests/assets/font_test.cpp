// The GUI font, read the way the game reads it: env->getFont on the picture,
// for the base sheet and each larger one the interface's scale can ask for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "assets/manifest.h"
#include "assets/scaled.h"
#include "engine.h"

using namespace irr;
using assettest::engine;
using assettest::gamePath;

namespace
{

struct Sheet {
    std::string file;
    float step;
};

void PrintTo(const Sheet &sheet, std::ostream *out)
{
    *out << sheet.file;
}

std::vector<Sheet> sheets()
{
    std::vector<Sheet> all{{asset::font, 1.0f}};
    for (float step : asset::scaleSteps)
        all.push_back({asset::scaledAsset(asset::font, step), step});
    return all;
}

class Font : public ::testing::TestWithParam<Sheet>
{
  protected:
    void SetUp() override
    {
        ASSERT_NE(engine(), nullptr);
        font_ = engine()->getGUIEnvironment()->getFont(gamePath(GetParam().file.c_str()).c_str());
        ASSERT_NE(font_, nullptr);
        ASSERT_EQ(font_->getType(), gui::EGFT_BITMAP);
        bitmap_ = static_cast<gui::IGUIFontBitmap *>(font_);
    }
    gui::IGUIFont *font_ = nullptr;
    gui::IGUIFontBitmap *bitmap_ = nullptr;
};

TEST_P(Font, HasAGlyphForEveryPrintableCharacter)
{
    // The loader only finds them all when every marker pixel kept its exact
    // colour through decoding.
    ASSERT_EQ(bitmap_->getSpriteBank()->getPositions().size(), 95u);
    for (wchar_t c = 32; c <= 126; ++c)
        EXPECT_EQ(bitmap_->getSpriteNoFromChar(&c), u32(c - 32)) << "character " << int(c);
}

TEST_P(Font, GlyphsShareOneHeightAndCarryInk)
{
    const auto &rects = bitmap_->getSpriteBank()->getPositions();
    ASSERT_EQ(rects.size(), 95u);
    video::IImage *sheet =
        engine()->getVideoDriver()->createImageFromFile(gamePath(GetParam().file.c_str()).c_str());
    ASSERT_NE(sheet, nullptr);
    const u32 markerTopLeft = sheet->getPixel(0, 0).color;
    const u32 markerLowerRight = sheet->getPixel(1, 0).color;
    for (u32 i = 0; i < rects.size(); ++i) {
        const core::rect<s32> &r = rects[i];
        EXPECT_EQ(r.getHeight(), rects[0].getHeight()) << "glyph " << i;
        EXPECT_GT(r.getWidth(), 0) << "glyph " << i;
        u32 ink = 0;
        for (s32 y = r.UpperLeftCorner.Y; y < r.LowerRightCorner.Y; ++y)
            for (s32 x = r.UpperLeftCorner.X; x < r.LowerRightCorner.X; ++x) {
                const video::SColor p = sheet->getPixel(u32(x), u32(y));
                if (p.color == markerTopLeft || p.color == markerLowerRight)
                    continue;
                if (p.getAlpha() > 128) {
                    ++ink;
                    // White ink takes the text colour.
                    EXPECT_EQ(p.color & 0x00FFFFFFu, 0x00FFFFFFu) << "glyph " << i;
                }
            }
        if (i == 0)
            EXPECT_EQ(ink, 0u) << "the blank has ink";
        else
            EXPECT_GT(ink, 0u) << "glyph for '" << char(32 + i) << "' is empty";
    }
    sheet->drop();
}

// About sixteen pixels high at scale 1, as much higher as the step at the others.
TEST_P(Font, DigitsHaveEqualWidthAndTextIsAboutSixteenPixelsHighTimesTheStep)
{
    const float step = GetParam().step;
    const core::dimension2d<u32> zero = font_->getDimension(L"0");
    EXPECT_GT(zero.Width, 4 * step);
    for (const wchar_t *digit : {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"})
        EXPECT_EQ(font_->getDimension(digit).Width, zero.Width) << "digit " << char(*digit);
    EXPECT_GE(zero.Height, 14 * step);
    EXPECT_LE(zero.Height, 18 * step);
    // Proportional: an i is narrower than an m.
    EXPECT_LT(font_->getDimension(L"i").Width, font_->getDimension(L"m").Width);
}

INSTANTIATE_TEST_SUITE_P(EachSheet, Font, ::testing::ValuesIn(sheets()),
                         [](const ::testing::TestParamInfo<Sheet> &test) {
                             return "Step" + std::to_string(static_cast<int>(test.param.step * 10));
                         });

// The HUD's pictures stand beside its numbers, as high as a line of them, at
// every step.
TEST_P(Font, HudPicturesAreAsHighAsALineOfText)
{
    const u32 line = font_->getDimension(L"0123456789").Height;
    for (const char *base : {"gui/hud_ship.png", "gui/hud_score.png"}) {
        const std::string file = asset::scaledAsset(base, GetParam().step);
        video::IImage *picture = engine()->getVideoDriver()->createImageFromFile(gamePath(file).c_str());
        ASSERT_NE(picture, nullptr) << file;
        EXPECT_EQ(picture->getDimension().Height, line) << file;
        picture->drop();
    }
}

TEST_P(Font, PictureCarriesNoGammaOrColourProfile)
{
    // Irrlicht's PNG loader applies gamma from these chunks, which would
    // shift the marker colours.
    std::ifstream in(gamePath(GetParam().file.c_str()), std::ios::binary);
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(png.size(), 8u);
    std::set<std::string> chunks;
    for (size_t at = 8; at + 8 <= png.size();) {
        const size_t len =
            size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 | png[at + 3];
        chunks.insert(std::string(reinterpret_cast<const char *>(&png[at + 4]), 4));
        at += 12 + len;
    }
    EXPECT_TRUE(chunks.count("IHDR"));
    EXPECT_TRUE(chunks.count("IDAT"));
    for (const char *bad : {"gAMA", "iCCP", "sRGB", "cHRM"})
        EXPECT_FALSE(chunks.count(bad)) << bad;
}

} // namespace
