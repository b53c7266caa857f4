// The screens' pictures and buttons at the interface's scale: their
// rectangles, the pictures drawn in them, and what stands in for a missing one.
#include "harness.h"

#include "assets/resample.h"
#include "assets/scaled.h"
#include "ui/layout.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

using Rect = irr::core::rect<irr::s32>;

irr::gui::IGUIElement *byId(irr::s32 id)
{
    return env->getRootGUIElement()->getElementFromId(id, true);
}

std::string pictureOf(const irr::gui::IGUIImage *image)
{
    return image && image->getImage() ? std::string(image->getImage()->getName().getPath().c_str()) : "";
}

bool endsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The screen pictures the driver holds: files by their names under gui/,
// pictures the game made by the names it gave them.
std::set<std::string> loadedPictures()
{
    std::set<std::string> out;
    for (irr::u32 i = 0; i < driver->getTextureCount(); ++i) {
        const std::string name = driver->getTextureByIndex(i)->getName().getPath().c_str();
        const std::size_t at = name.find("gui/");
        if (name.rfind("resampled:", 0) == 0)
            out.insert(name);
        else if (at != std::string::npos)
            out.insert(name.substr(at));
    }
    return out;
}

} // namespace

class ScaledPictures : public GameTest
{
  protected:
    // A click lands on the button exactly within its rectangle (its corners
    // included, as the engine tells a point in a rectangle).
    static void expectClickArea(irr::s32 id, const Rect &box)
    {
        irr::gui::IGUIElement *root = env->getRootGUIElement();
        const irr::gui::IGUIElement *button = byId(id);
        const irr::core::position2d<irr::s32> one(1, 1);
        EXPECT_EQ(root->getElementFromPoint(box.UpperLeftCorner), button);
        EXPECT_EQ(root->getElementFromPoint(box.LowerRightCorner), button);
        EXPECT_NE(root->getElementFromPoint(box.UpperLeftCorner - one), button);
        EXPECT_NE(root->getElementFromPoint(box.LowerRightCorner + one), button);
    }

    // The game folder with some of its pictures missing.
    void linkAssetsBut(const std::vector<std::string> &missing) { dir->linkGameFilesBut(missing); }
};

// The buttons at heights on both sides of each step: each as large as its
// picture at the scale, their click areas those rectangles, and the title
// and buttons the pictures painted for the scale (never the 800 x 600 ones
// stretched).
struct HeightCase {
    irr::s32 w, h;
    const char *mark; // of the pictures in use
    Rect newGame, controls, quit, storm, options;
    Rect title; // centred across, a seventh of the height down
};
const HeightCase heightCases[] = {
    {640,
     480,
     "",
     {128, 274, 296, 308},
     {128, 334, 287, 368},
     {128, 394, 204, 428},
     {308, 274, 408, 308},
     {224, 394, 370, 428},
     {140, 68, 500, 188}},
    {800,
     600,
     "",
     {160, 342, 328, 376},
     {160, 402, 319, 436},
     {160, 462, 236, 496},
     {340, 342, 440, 376},
     {160, 522, 306, 556},
     {220, 85, 580, 205}},
    {1200,
     899,
     "",
     {240, 513, 408, 547},
     {240, 573, 399, 607},
     {240, 633, 316, 667},
     {420, 513, 520, 547},
     {240, 693, 386, 727},
     {420, 128, 780, 248}},
    {1920,
     1080,
     "@1.5x",
     {384, 617, 636, 668},
     {384, 707, 623, 758},
     {384, 797, 498, 848},
     {654, 617, 804, 668},
     {384, 887, 603, 938},
     {690, 154, 1230, 334}},
    {1600,
     1200,
     "@2x",
     {320, 685, 656, 753},
     {320, 805, 638, 873},
     {320, 925, 472, 993},
     {680, 685, 880, 753},
     {320, 1045, 612, 1113},
     {440, 171, 1160, 411}},
    {3840,
     2160,
     "@3.5x",
     {768, 1234, 1356, 1353},
     {768, 1444, 1325, 1563},
     {768, 1654, 1034, 1773},
     {1398, 1234, 1748, 1353},
     {768, 1864, 1279, 1983},
     {1290, 308, 2550, 728}},
};
class ScaledPicturesAtHeight : public ScaledPictures, public ::testing::WithParamInterface<HeightCase>
{
};

TEST_P(ScaledPicturesAtHeight, MenuButtonsAtEachHeight)
{
    const HeightCase &c = GetParam();
    startGame(true, c.w, c.h);
    frame(16);
    const struct {
        irr::s32 id;
        Rect box;
        const char *picture;
    } buttons[] = {{newGameButtonId, c.newGame, "gui/smallnewgame"},
                   {controlsButtonId, c.controls, "gui/smallcontrols"},
                   {quitButtonId, c.quit, "gui/smallquit"},
                   {stormButtonId, c.storm, "gui/smallstorm"},
                   {optionsButtonId, c.options, "gui/smalloptions"}};
    const std::set<std::string> loaded = loadedPictures();
    for (const auto &b : buttons) {
        EXPECT_EQ(byId(b.id)->getAbsolutePosition(), b.box) << b.picture;
        EXPECT_LE(b.box.LowerRightCorner.Y, c.h) << b.picture;
        expectClickArea(b.id, b.box);
        EXPECT_FALSE(b.box.isRectCollided(c.title)) << b.picture << " over the title";
        EXPECT_EQ(loaded.count(b.picture + std::string(c.mark) + ".png"), 1u) << b.picture;
        for (const auto &other : buttons) {
            if (other.id != b.id) {
                EXPECT_FALSE(b.box.isRectCollided(other.box)) << b.picture << " over " << other.picture;
            }
        }
    }
    EXPECT_TRUE(endsWith(pictureOf(game->titleImage), "gui/title1" + std::string(c.mark) + ".png"))
        << pictureOf(game->titleImage);
    // Where the title stands, and as large as the picture it draws.
    irr::video::IImage *title = driver->createImageFromFile(pictureOf(game->titleImage).c_str());
    ASSERT_NE(title, nullptr) << pictureOf(game->titleImage);
    const irr::core::position2d<irr::s32> at = game->titleImage->getAbsolutePosition().UpperLeftCorner;
    EXPECT_EQ(Rect(at, title->getDimension()), c.title);
    title->drop();
    // At a larger scale no picture is the 800 x 600 one.
    if (*c.mark) {
        for (const std::string &file : loaded) {
            EXPECT_NE(file.find('@'), std::string::npos) << file << " at scale " << layout::scale(c.w, c.h);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScaledPictures, ScaledPicturesAtHeight, ::testing::ValuesIn(heightCases),
                         [](const ::testing::TestParamInfo<HeightCase> &test) {
                             return std::to_string(test.param.w) + "x" + std::to_string(test.param.h);
                         });

// A window resized across a step takes every picture up at the new scale,
// and the pictures and buttons their new places and sizes; back at 800 x 600
// all is as before.
TEST_F(ScaledPictures, PicturesFollowTheScaleOnResize)
{
    startGame();
    frame(16);
    clickButton(controlsButtonId);
    frame(32);
    driver->OnResize({1920, 1080});
    frame(48);
    EXPECT_TRUE(endsWith(pictureOf(game->titleImage), "gui/title1@1.5x.png"));
    EXPECT_EQ(game->titleImage->getAbsolutePosition().UpperLeftCorner,
              irr::core::position2d<irr::s32>(690, 154));
    EXPECT_TRUE(endsWith(pictureOf(game->controlsImage), "gui/controldiag@1.5x.png"));
    EXPECT_EQ(game->controlsImage->getAbsolutePosition().UpperLeftCorner,
              irr::core::position2d<irr::s32>(1272, 472));
    EXPECT_EQ(byId(newGameButtonId)->getAbsolutePosition(), Rect(384, 617, 636, 668));
    EXPECT_EQ(loadedPictures().count("gui/smallnewgame@1.5x.png"), 1u);

    keyDown(irr::KEY_KEY_N);
    frame(64);
    keyUp(irr::KEY_KEY_N);
    frame(80);
    EXPECT_TRUE(endsWith(pictureOf(game->hud->livesIcon()), "gui/hud_ship@1.5x.png"));
    EXPECT_TRUE(endsWith(pictureOf(game->hud->scoreLabel()), "gui/hud_score@1.5x.png"));
    keyDown(irr::KEY_KEY_P);
    frame(96);
    keyUp(irr::KEY_KEY_P);
    frame(112);
    ASSERT_NE(game->pauseScreen, nullptr);
    EXPECT_TRUE(endsWith(pictureOf(game->pauseScreen->picture), "gui/paused@1.5x.png"));
    EXPECT_EQ(game->pauseScreen->picture->getAbsolutePosition().UpperLeftCorner,
              irr::core::position2d<irr::s32>(660, 450));
    EXPECT_EQ(byId(resumeButtonId)->getAbsolutePosition(), Rect(851, 645, 1070, 696));
    EXPECT_EQ(byId(quitToMenuButtonId)->getAbsolutePosition(), Rect(821, 777, 1100, 828));
    expectClickArea(quitToMenuButtonId, Rect(821, 777, 1100, 828));

    driver->OnResize({800, 600});
    frame(128);
    EXPECT_TRUE(endsWith(pictureOf(game->pauseScreen->picture), "gui/paused.png"));
    EXPECT_EQ(game->pauseScreen->picture->getAbsolutePosition().UpperLeftCorner,
              irr::core::position2d<irr::s32>(200, 240));
    EXPECT_EQ(byId(resumeButtonId)->getAbsolutePosition(), Rect(327, 370, 473, 404));
    EXPECT_TRUE(endsWith(pictureOf(game->hud->livesIcon()), "gui/hud_ship.png"));
    EXPECT_TRUE(endsWith(pictureOf(game->hud->scoreLabel()), "gui/hud_score.png"));

    driver->OnResize({1920, 1080});
    frame(144);
    game->EndGame();
    EXPECT_TRUE(endsWith(pictureOf(game->gameOverImage), "gui/game_over@1.5x.tga"));
    EXPECT_EQ(game->gameOverImage->getAbsolutePosition().UpperLeftCorner,
              irr::core::position2d<irr::s32>(735, 450));
}

// Where a larger picture is missing, the base one stands in, enlarged with
// filtering; past the last painted scale the largest painted one does. Either
// way one line names the missing file and the game plays on.
TEST_F(ScaledPictures, AMissingLargerPictureIsTheBaseOneEnlarged)
{
    linkAssetsBut({"gui/title1@1.5x.png", "gui/smallquit@1.5x.png"});
    ::testing::internal::CaptureStderr();
    startGame(false, 1920, 1080);
    frame(16);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(pictureOf(game->titleImage), "resampled:gui/title1@1.5x.png");
    EXPECT_NE(err.find("gui/title1@1.5x.png"), std::string::npos) << err;
    EXPECT_NE(err.find("gui/smallquit@1.5x.png"), std::string::npos) << err;
    EXPECT_EQ(byId(quitButtonId)->getAbsolutePosition(), Rect(384, 797, 498, 848));
    EXPECT_EQ(loadedPictures().count("resampled:gui/smallquit@1.5x.png"), 1u);
    EXPECT_EQ(loadedPictures().count("gui/smallquit@1.5x.png"), 0u);
    keyDown(irr::KEY_KEY_N);
    frame(32);
    keyUp(irr::KEY_KEY_N);
    framesUntil(48, 480);
    EXPECT_FALSE(menuUp()) << "the game plays";
}

// Past the last painted scale the largest painted picture is enlarged.
TEST_F(ScaledPictures, PastTheLastStepTheLargestPaintedPictureIsEnlarged)
{
    startGame(true, 3200, 2400);
    frame(16);
    EXPECT_EQ(layout::scale(3200, 2400), 4.0f);
    EXPECT_EQ(pictureOf(game->titleImage), "resampled:gui/title1@4x.png");
    EXPECT_EQ(byId(newGameButtonId)->getAbsolutePosition(), Rect(640, 1371, 1312, 1507));
}

// A larger picture whose size is not its step's (a 1 x 1 button would be
// invisible, a 3000 x 3000 title would cover the screen) is taken as
// missing: the base one enlarged, after one line that names it.
struct WrongSizeCase {
    irr::s32 w, h;
    const char *title, *quit; // the wrong-size files
    irr::u32 titleSide, quitSide;
    const char *titleMade; // what stands in for the title
};
const WrongSizeCase wrongSizeCases[] = {
    {1920, 1080, "gui/title1@1.5x.png", "gui/smallquit@1.5x.png", 3000, 1, "resampled:gui/title1@1.5x.png"},
    // Past the last step the largest painted one is the source.
    {3200, 2400, "gui/title1@3.5x.png", "gui/smallquit@3.5x.png", 1, 3000, "resampled:gui/title1@4x.png"},
};
class ScaledPicturesWrongSize : public ScaledPictures, public ::testing::WithParamInterface<WrongSizeCase>
{
};

TEST_P(ScaledPicturesWrongSize, ALargerPictureOfTheWrongSizeIsTakenAsMissing)
{
    const WrongSizeCase &c = GetParam();
    linkAssetsBut({c.title, c.quit});
    // Written before the game's own device is made, through an engine of their own.
    irr::IrrlichtDevice *writer = irr::createDevice(irr::video::EDT_NULL);
    for (const auto &[file, side] :
         {std::pair<const char *, irr::u32>{c.title, c.titleSide}, {c.quit, c.quitSide}}) {
        irr::video::IImage *image =
            writer->getVideoDriver()->createImage(irr::video::ECF_A8R8G8B8, {side, side});
        image->fill(irr::video::SColor(255, 200, 40, 40));
        EXPECT_TRUE(writer->getVideoDriver()->writeImageToFile(image, (dir->path() / file).c_str()));
        image->drop();
    }
    writer->drop();
    ::testing::internal::CaptureStderr();
    startGame(false, c.w, c.h);
    frame(16);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const irr::f32 s = layout::scale(c.w, c.h);
    EXPECT_EQ(pictureOf(game->titleImage), c.titleMade);
    EXPECT_EQ(byId(quitButtonId)->getAbsolutePosition(), layout::quitButton(c.w, c.h, s));
    EXPECT_EQ(loadedPictures().count("resampled:" + asset::scaledAsset(asset::quitButton, s)), 1u)
        << "the base one enlarged";
    for (const char *file : {c.title, c.quit}) {
        const std::string line = std::string("orbivane: asset file not used: ") + file + ": ";
        const std::size_t at = err.find(line);
        EXPECT_NE(at, std::string::npos) << err;
        EXPECT_EQ(err.find(file, at + line.size()), std::string::npos) << "named once: " << err;
    }
    EXPECT_EQ(loadedPictures().count(c.quit), 0u);
}

INSTANTIATE_TEST_SUITE_P(ScaledPictures, ScaledPicturesWrongSize, ::testing::ValuesIn(wrongSizeCases),
                         [](const ::testing::TestParamInfo<WrongSizeCase> &test) {
                             return std::to_string(test.param.w) + "x" + std::to_string(test.param.h);
                         });

// The pictures enlarged for a huge window's scale are hundreds of megabytes
// (some 300 MB at 16384 x 16384; a smaller one shows the same here):
// once the window is small again the driver keeps none of them, and a
// window back at that scale makes them afresh.
TEST_F(ScaledPictures, PicturesMadeForAnotherScaleAreLetGo)
{
    auto made = [] {
        std::set<std::string> out;
        for (const std::string &name : loadedPictures())
            if (name.rfind("resampled:", 0) == 0)
                out.insert(name);
        return out;
    };
    startGame();
    frame(16);
    clickButton(controlsButtonId);
    frame(32);
    const std::set<std::string> before = made();
    irr::u32 now = 32;
    for (int round = 0; round < 2; ++round) {
        driver->OnResize({4800, 3600});
        frame(now += 16);
        const irr::f32 huge = layout::scale(4800, 3600);
        EXPECT_EQ(made().count("resampled:" + asset::scaledAsset(asset::title, huge)), 1u);
        EXPECT_EQ(made().count("resampled:" + asset::scaledAsset(asset::controlsPicture, huge)), 1u);
        driver->OnResize({2400, 2400});
        frame(now += 16);
        EXPECT_EQ(made().count("resampled:" + asset::scaledAsset(asset::title, huge)), 0u)
            << "at scale 3, the painted one";
        driver->OnResize({800, 600});
        frame(now += 16);
        EXPECT_EQ(made(), before) << "back at 800 x 600, round " << round;
    }
    EXPECT_TRUE(endsWith(pictureOf(game->titleImage), "gui/title1.png"));
    EXPECT_TRUE(endsWith(pictureOf(game->controlsImage), "gui/controldiag.png"));
}

// The sides of a picture enlarged from one painted at another scale: those of
// the picture painted at the new scale, had there been one.
TEST(ScaledSides, FromAPaintedScaleToAnother)
{
    struct Case {
        int base;
        float from, to;
    };
    for (const Case &c : {Case{159, 1.0f, 1.5f}, Case{159, 3.5f, 4.0f}, Case{17, 3.5f, 5.5f},
                          Case{34, 1.5f, 1.5f}, Case{303, 2.5f, 4.5f}, Case{1, 3.5f, 7.0f}}) {
        SCOPED_TRACE(std::to_string(c.base) + " from " + std::to_string(c.from) + " to " +
                     std::to_string(c.to));
        EXPECT_EQ(asset::rescaledSide(asset::scaledSide(c.base, c.from), c.from, c.to),
                  asset::scaledSide(c.base, c.to));
    }
    EXPECT_EQ(asset::scaledAsset("gui/title1.png", 2.0f), "gui/title1@2x.png");
    EXPECT_EQ(asset::scaledAsset("gui/game_over.tga", 3.5f), "gui/game_over@3.5x.tga");
    EXPECT_EQ(asset::scaledAsset("gui/title1.png", 1.0f), "gui/title1.png");
    EXPECT_EQ(asset::pictureStep(1.0f), 1.0f);
    EXPECT_EQ(asset::pictureStep(2.5f), 2.5f);
    EXPECT_EQ(asset::pictureStep(5.5f), 3.5f);
}

class Resample : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_NE(createNullDevice(nullptr), nullptr); }
    void TearDown() override { device->drop(); }

    static irr::video::IImage *picture(std::initializer_list<irr::video::SColor> row)
    {
        irr::video::IImage *img =
            driver->createImage(irr::video::ECF_A8R8G8B8, {static_cast<irr::u32>(row.size()), 1});
        irr::u32 x = 0;
        for (const irr::video::SColor &c : row)
            img->setPixel(x++, 0, c);
        return img;
    }
};

// Enlarged, an edge becomes a ramp, not a step of repeated pixels; the ends
// keep their colours; a colour beside a transparent pixel keeps its colour
// as it fades, where straight-alpha blending would darken it.
TEST_F(Resample, EnlargesIntoRampsWithoutDarkFringes)
{
    irr::video::IImage *edge = picture({{255, 0, 0, 0}, {255, 255, 255, 255}});
    irr::video::IImage *large = resampled(driver, edge, {8, 3});
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->getDimension(), (irr::core::dimension2d<irr::u32>(8, 3)));
    std::set<irr::u32> levels;
    irr::u32 last = 0;
    for (irr::u32 x = 0; x < 8; ++x) {
        const irr::u32 v = large->getPixel(x, 1).getRed();
        EXPECT_GE(v, last) << x;
        last = v;
        levels.insert(v);
    }
    EXPECT_GE(levels.size(), 6u) << "a ramp of steps";
    EXPECT_EQ(large->getPixel(0, 0).getRed(), 0u);
    EXPECT_EQ(large->getPixel(7, 2).getRed(), 255u);
    large->drop();
    edge->drop();

    irr::video::IImage *cut = picture({{0, 0, 0, 0}, {255, 255, 160, 40}});
    large = resampled(driver, cut, {6, 1});
    for (irr::u32 x = 0; x < 6; ++x) {
        const irr::video::SColor c = large->getPixel(x, 0);
        if (c.getAlpha() > 0) {
            EXPECT_EQ(c.getRed(), 255u) << x;
            EXPECT_EQ(c.getGreen(), 160u) << x;
            EXPECT_EQ(c.getBlue(), 40u) << x;
        }
    }
    EXPECT_EQ(large->getPixel(0, 0).getAlpha(), 0u);
    EXPECT_GT(large->getPixel(3, 0).getAlpha(), 0u);
    EXPECT_LT(large->getPixel(3, 0).getAlpha(), 255u);
    large->drop();
    cut->drop();
}
