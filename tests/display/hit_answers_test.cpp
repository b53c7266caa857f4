// The answers to a hit, drawn by each renderer in a real window: a rock hit
// and holding out is drawn brighter for its flash, and a destroyed rock's
// points show where it died. Each is measured against the same frame drawn
// without it. The game-over screen and the dimmed pause are drawn too; every
// frame is kept as a picture in the output folder.

#include "engine_folder.h"
#include "game/Overlord.h"
#include "screenshot.h"
#include "shell/globals.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "ui/Shade.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{

struct Renderer {
    const char *setting; // settings.xml's name for it
    const char *name;
};

// The summed red, green and blue of the frame's pixels inside box.
double brightness(irr::video::IImage *frame, const irr::core::rect<irr::s32> &box)
{
    double sum = 0;
    const irr::core::dimension2du size = frame->getDimension();
    for (irr::s32 y = std::max(0, box.UpperLeftCorner.Y);
         y < std::min(static_cast<irr::s32>(size.Height), box.LowerRightCorner.Y); ++y)
        for (irr::s32 x = std::max(0, box.UpperLeftCorner.X);
             x < std::min(static_cast<irr::s32>(size.Width), box.LowerRightCorner.X); ++x) {
            const irr::video::SColor c = frame->getPixel(static_cast<irr::u32>(x), static_cast<irr::u32>(y));
            sum += c.getRed() + c.getGreen() + c.getBlue();
        }
    return sum;
}

// The mean of red, green and blue summed over the pixels inside box that
// are lit in `where` (the rock as it is drawn without its flash).
double meanOverLit(irr::video::IImage *frame, irr::video::IImage *where, const irr::core::rect<irr::s32> &box)
{
    double sum = 0;
    int count = 0;
    for (irr::s32 y = box.UpperLeftCorner.Y; y < box.LowerRightCorner.Y; ++y)
        for (irr::s32 x = box.UpperLeftCorner.X; x < box.LowerRightCorner.X; ++x) {
            const irr::video::SColor w = where->getPixel(static_cast<irr::u32>(x), static_cast<irr::u32>(y));
            if (w.getRed() + w.getGreen() + w.getBlue() < 90)
                continue;
            const irr::video::SColor c = frame->getPixel(static_cast<irr::u32>(x), static_cast<irr::u32>(y));
            sum += c.getRed() + c.getGreen() + c.getBlue();
            ++count;
        }
    return count > 200 ? sum / count : 0.0;
}

// Pixels inside box that differ between the two frames, and of those the
// ones in the points' warm yellow (much red, a good deal of green, less blue).
struct Changed {
    int pixels = 0;
    int yellow = 0;
};

Changed changedPixels(irr::video::IImage *with, irr::video::IImage *without,
                      const irr::core::rect<irr::s32> &box)
{
    Changed changed;
    for (irr::s32 y = box.UpperLeftCorner.Y; y < box.LowerRightCorner.Y; ++y)
        for (irr::s32 x = box.UpperLeftCorner.X; x < box.LowerRightCorner.X; ++x) {
            const irr::video::SColor a = with->getPixel(static_cast<irr::u32>(x), static_cast<irr::u32>(y));
            const irr::video::SColor b =
                without->getPixel(static_cast<irr::u32>(x), static_cast<irr::u32>(y));
            if (a.color == b.color)
                continue;
            ++changed.pixels;
            if (a.getRed() > 150 && a.getGreen() > 110 && a.getBlue() + 40 < a.getGreen())
                ++changed.yellow;
        }
    return changed;
}

class HitAnswers : public ::testing::TestWithParam<Renderer>
{
  protected:
    void SetUp() override
    {
        engine_.enter("orbivane-hit-answers");
        engine_.linkGameFiles(ORBIVANE_GAME_DIR);
        if (!fs::exists("rocks/rock.jpg") || !fs::exists("fontlucida.png"))
            GTEST_SKIP() << "the game's pictures are not built";
        // Three scores above the one this test's game ends with: it comes fourth.
        std::ofstream("highscores.xml")
            << "<highscores>"
            << "<entry name=\"ann\" score=\"3000\" rocks=\"30\" date=\"2026-01-01\"/>"
            << "<entry name=\"bob\" score=\"2000\" rocks=\"20\" date=\"2026-01-01\"/>"
            << "<entry name=\"cy\" score=\"1000\" rocks=\"10\" date=\"2026-01-01\"/>"
            << "</highscores>";
        // The window as the game makes it.
        Settings settings;
        settings.soundVolume = 0.0f;
        settings.musicVolume = 0.0f;
        settings.renderer = GetParam().setting;
        settings.windowWidth = 800;
        settings.windowHeight = 600;
        settings.windowed = 1;
        irr::SIrrlichtCreationParameters params = deviceParameters(settings, &receiver_);
        params.Vsync = false;
        irr::IrrlichtDevice *created = irr::createDeviceEx(params);
        if (!created)
            GTEST_SKIP() << "no " << GetParam().name << " device on this display";
        created->getTimer()->stop();
        created->getTimer()->setTime(now_);
        session_ = std::make_unique<GameSession>(created, &receiver_, settings, clock_);
        game_ = &session_->game();
        out_ = fs::path(ORBIVANE_TEST_OUTPUT) / "hit-answers";
        fs::create_directories(out_);
    }

    void TearDown() override
    {
        if (session_) {
            session_.reset();
            device = nullptr;
        }
        engine_.leave();
    }

    // The game's updates of a frame at now, without the pause a window
    // without the focus would bring.
    void update(irr::u32 at)
    {
        now_ = at;
        device->getTimer()->setTime(now_);
        device->run();
        game_->UpdateState(now_, 0.016f);
        game_->UpdateWorld(now_, 0.016f);
        if (game_->gameState == gamestate::playing)
            game_->UpdatePlayer(now_, 0.016f);
    }

    // The frame as drawn now; the caller drops it.
    irr::video::IImage *draw()
    {
        driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
        smgr->drawAll();
        env->drawAll();
        irr::video::IImage *frame = readFrame(driver);
        driver->endScene();
        return frame;
    }

    void keep(irr::video::IImage *frame, const std::string &what)
    {
        // Opaque, as the screen shows it: the software renderer's frame keeps
        // the alpha bit of the pictures drawn into it, which a viewer would
        // show as holes.
        const irr::core::dimension2du size = frame->getDimension();
        for (irr::u32 y = 0; y < size.Height; ++y)
            for (irr::u32 x = 0; x < size.Width; ++x) {
                irr::video::SColor c = frame->getPixel(x, y);
                c.setAlpha(255);
                frame->setPixel(x, y, c);
            }
        const std::string file = (out_ / (std::string(GetParam().name) + "-" + what + ".png")).string();
        driver->writeImageToFile(frame, file.c_str());
        std::printf("kept %s\n", file.c_str());
    }

    template <typename Body> Body &place(std::list<Body> &list, const irr::core::vector3df &p)
    {
        list.push_back(Body(p, now_));
        Body &body = list.back();
        smgr->drawAll();
        body.addPosition();
        body.addPosition();
        return body;
    }

    irr::core::rect<irr::s32> onScreen(const irr::core::vector3df &at, irr::s32 half) const
    {
        const irr::core::position2d<irr::s32> p =
            smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(at, smgr->getActiveCamera());
        return {p.X - half, p.Y - half, p.X + half, p.Y + half};
    }

    EngineFolder engine_;
    MyEventReceiver receiver_;
    FrameClock clock_;
    std::unique_ptr<GameSession> session_;
    Overlord *game_ = nullptr;
    irr::u32 now_ = 1000;
    fs::path out_;
};

TEST_P(HitAnswers, TheFlashAndThePointsShow)
{
    update(now_ + 16);
    game_->KillGUI();
    game_->BeginGame(now_);
    update(now_ + 16);
    ASSERT_EQ(game_->gameState, gamestate::playing);
    game_->rocksOn = false;
    game_->backgroundOn = false;
    // The ship out of the way, at the field's lower left.
    game_->ship->setPosition(irr::core::vector3df(-300.0f, 20.0f, 0.0f));
    update(now_ + 16);

    // A large rock in the middle of the view, hit by a shot it holds out against.
    Asteroid &rock = place(game_->asteroids, irr::core::vector3df(0.0f, 300.0f, 0.0f));
    rock.width = rock.height = 80.0f;
    rock.health = 20;
    rock.pointValue = 120;
    place(game_->bullets, irr::core::vector3df(5.0f, 300.0f, 0.0f));
    update(now_ + 1);
    ASSERT_TRUE(rock.flashing);
    const irr::core::rect<irr::s32> rockBox = onScreen(rock.getPosition(), 40);
    irr::video::IImage *flash = draw();
    ASSERT_NE(flash, nullptr);
    keep(flash, "hit-flash");
    rock.endFlash();
    irr::video::IImage *plain = draw();
    // Over the rock's own pixels: the software renderer draws a rock unlit,
    // at its picture's full colour, so its flash has less to add.
    const double lit = meanOverLit(flash, plain, rockBox), unlit = meanOverLit(plain, plain, rockBox);
    std::printf("%s: the rock's pixels at %.0f of 765 in its flash, %.0f without\n", GetParam().name, lit,
                unlit);
    EXPECT_GT(unlit, 0.0) << "the rock is drawn";
    EXPECT_GT(lit, 1.25 * unlit) << "the hit rock is drawn brighter";
    EXPECT_GT(lit, unlit + 90.0) << "by some 30 steps of each colour at least";
    flash->drop();
    plain->drop();

    // The shot that destroys it: its points show where it died.
    rock.health = 2;
    rock.positions.clear();
    rock.addPosition();
    rock.addPosition();
    place(game_->bullets, irr::core::vector3df(5.0f, 300.0f, 0.0f));
    update(now_ + 1);
    ASSERT_TRUE(game_->asteroids.empty() || game_->asteroids.front().destroyed);
    update(now_ + 150);
    ASSERT_EQ(game_->hitAnswers.points().numbers().size(), 1u);
    const RisingPoints::Number number = game_->hitAnswers.points().numbers().front();
    EXPECT_EQ(std::wstring(number.text->getText()), L"+120");
    const irr::core::rect<irr::s32> numberBox = number.text->getAbsolutePosition();
    irr::video::IImage *shown = draw();
    keep(shown, "points");
    number.text->setVisible(false);
    number.shadow->setVisible(false);
    irr::video::IImage *hidden = draw();
    const Changed changed = changedPixels(shown, hidden, numberBox);
    std::printf("%s: %d pixels of the number's box changed by it, %d of them yellow\n", GetParam().name,
                changed.pixels, changed.yellow);
    EXPECT_GT(changed.pixels, 30);
    EXPECT_GT(changed.yellow, 15) << "the number in its colour";
    shown->drop();
    hidden->drop();
    number.text->setVisible(true);
    number.shadow->setVisible(true);
}

TEST_P(HitAnswers, TheGameOverScreenAndTheDimmedPause)
{
    update(now_ + 16);
    game_->KillGUI();
    game_->BeginGame(now_);
    game_->rocksOn = true;
    // A minute of play, the rocks falling, then a pause over it.
    for (int i = 0; i < 120; ++i)
        update(now_ + 50);
    game_->score = 650;
    game_->gameResult.rocksDestroyed = 9;
    game_->Pause();
    irr::video::IImage *paused = draw();
    keep(paused, "paused");
    game_->pauseScreen->shade->setVisible(false);
    irr::video::IImage *undimmed = draw();
    game_->pauseScreen->shade->setVisible(true);
    // The top of the window, above the pause's picture: the game and the HUD.
    const irr::core::rect<irr::s32> above(0, 0, 800, 150);
    const double dim = brightness(paused, above), full = brightness(undimmed, above);
    std::printf("%s: the game above the pause menu at %.0f dimmed, %.0f not\n", GetParam().name, dim, full);
    EXPECT_GT(full, 0.0);
    EXPECT_LT(dim, 0.7 * full) << "the game behind the pause menu is dimmed";
    EXPECT_GT(dim, 0.2 * full) << "and still seen";
    paused->drop();
    undimmed->drop();
    game_->Resume();

    game_->OnQuitKeyReleased(now_);
    ASSERT_EQ(game_->gameState, gamestate::gameOver);
    ASSERT_TRUE(game_->pendingEntry.enteringName);
    update(now_ + 16);
    EXPECT_EQ(std::wstring(game_->gameOverPanel->place->getText()), L"4th of 10 in the table");
    irr::video::IImage *over = draw();
    keep(over, "game-over");
    over->drop();
}

INSTANTIATE_TEST_SUITE_P(Renderers, HitAnswers,
                         ::testing::Values(Renderer{"opengl", "opengl"}, Renderer{"software", "software"},
                                           Renderer{"software2", "software2"}),
                         [](const ::testing::TestParamInfo<Renderer> &test) { return test.param.name; });

} // namespace
