// The text of the HUD grows with the interface: drawn with the font sheet
// made for the scale, its boxes as much larger, and a missing larger sheet
// leaves the base one.
#include "harness.h"

#include "assets/manifest.h"
#include "assets/scaled.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

irr::u32 lineHeight()
{
    return env->getSkin()->getFont()->getDimension(L"0123456789").Height;
}

irr::core::dimension2d<irr::s32> textSize(irr::gui::IGUIStaticText *text)
{
    const irr::core::dimension2d<irr::u32> size = env->getSkin()->getFont()->getDimension(text->getText());
    return {static_cast<irr::s32>(size.Width), static_cast<irr::s32>(size.Height)};
}

} // namespace

class ScaledText : public GameTest
{
};

TEST_F(ScaledText, TheHudIsDrawnWithTheFontOfTheScaleInBoxesThatHoldIt)
{
    startPlaying();
    game->score = 9876543;
    frame(48);
    const irr::u32 base = lineHeight();
    irr::u32 now = 48;
    for (const auto &[height, step] : std::vector<std::pair<irr::u32, float>>{{1080, 1.5f},
                                                                              {1200, 2.0f},
                                                                              {1500, 2.5f},
                                                                              {1800, 3.0f},
                                                                              {2160, 3.5f},
                                                                              {2700, 3.5f},
                                                                              {600, 1.0f}}) {
        SCOPED_TRACE(height);
        const irr::u32 width = height * 16 / 9;
        driver->OnResize(irr::core::dimension2d<irr::u32>(width, height));
        frame(now += 16);
        // Hinted afresh at each size, so the lines grow with the step, not exactly by it.
        EXPECT_NEAR(static_cast<double>(lineHeight()), base * step, 0.1 * base * step);
        if (step > 1.0f) {
            const std::string sheet = asset::scaledAsset(asset::font, step);
            EXPECT_EQ(env->getSkin()->getFont(), env->getFont(sheet.c_str())) << sheet;
        }
        for (irr::gui::IGUIStaticText *text : {game->scoreText, game->livesText}) {
            const irr::core::rect<irr::s32> box = text->getAbsolutePosition();
            EXPECT_GE(box.getWidth(), textSize(text).Width) << "the text fits its box";
            EXPECT_GE(box.getHeight(), textSize(text).Height);
            EXPECT_TRUE(irr::core::rect<irr::s32>(0, 0, width, height).isRectCollided(box));
        }
        // The pictures beside the numbers keep clear of them at every scale.
        const irr::core::rect<irr::s32> score = game->scoreText->getAbsolutePosition();
        EXPECT_LE(game->hud->scoreLabel()->getAbsolutePosition().LowerRightCorner.X,
                  score.LowerRightCorner.X - textSize(game->scoreText).Width);
        EXPECT_LE(game->hud->livesIcon()->getAbsolutePosition().LowerRightCorner.X,
                  game->livesText->getAbsolutePosition().UpperLeftCorner.X);
        EXPECT_GE(game->hud->livesIcon()->getAbsolutePosition().UpperLeftCorner.X, 0);
    }
}

// What stands in the sheet's place.
enum class SheetFault { missing, cutInHalf, notAPicture };

class ScaledTextBadSheet : public ScaledText, public ::testing::WithParamInterface<SheetFault>
{
};

// Missing or damaged, a larger sheet is named once on standard error and
// leaves the base one; the other steps' sheets still serve.
TEST_P(ScaledTextBadSheet, AnUnusableLargerSheetLeavesTheBaseFontAndTheGameRuns)
{
    const std::string sheet = asset::scaledAsset(asset::font, 1.5f);
    std::string whole;
    {
        std::ifstream in(std::filesystem::path(ORBIVANE_GAME_DIR) / sheet, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(whole.size(), 100u) << sheet << " is not built";
    // None: no file at all.
    std::optional<std::string> bytes;
    if (GetParam() == SheetFault::cutInHalf)
        bytes = whole.substr(0, whole.size() / 2);
    else if (GetParam() == SheetFault::notAPicture)
        bytes = std::string("not a picture\n");
    dir->linkGameFiles();
    ASSERT_TRUE(std::filesystem::remove(dir->path() / sheet)) << sheet;
    if (bytes)
        dir->write(sheet, *bytes);
    ::testing::internal::CaptureStderr();
    startGame(false, 1920, 1080);
    frame(16);
    EXPECT_EQ(env->getSkin()->getFont(), env->getFont(asset::font));
    // The next step up is still found once the window grows to it.
    driver->OnResize(irr::core::dimension2d<irr::u32>(2133, 1200));
    frame(32);
    EXPECT_EQ(env->getSkin()->getFont(), env->getFont(asset::scaledAsset(asset::font, 2.0f).c_str()));
    driver->OnResize(irr::core::dimension2d<irr::u32>(1920, 1080));
    frame(48);
    EXPECT_EQ(env->getSkin()->getFont(), env->getFont(asset::font));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("orbivane: ", 0), 0u) << err;
    EXPECT_NE(err.find(sheet), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    keyDown(irr::KEY_KEY_N);
    frame(64);
    keyUp(irr::KEY_KEY_N);
    frame(80);
    EXPECT_EQ(game->gameState, gamestate::playing);
}

INSTANTIATE_TEST_SUITE_P(ScaledText, ScaledTextBadSheet,
                         ::testing::Values(SheetFault::missing, SheetFault::cutInHalf,
                                           SheetFault::notAPicture),
                         [](const ::testing::TestParamInfo<SheetFault> &test) {
                             return test.param == SheetFault::missing     ? "Missing"
                                    : test.param == SheetFault::cutInHalf ? "CutInHalf"
                                                                          : "NotAPicture";
                         });
