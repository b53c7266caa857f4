#include "harness.h"

#include <utility>
#include <vector>

namespace
{

bool within(const irr::core::rect<irr::s32> &outer, const irr::core::rect<irr::s32> &box)
{
    return outer.isPointInside(box.UpperLeftCorner) && outer.isPointInside(box.LowerRightCorner);
}

irr::core::rect<irr::s32> boxOf(irr::s32 id)
{
    return env->getRootGUIElement()->getElementFromId(id, true)->getAbsolutePosition();
}

// Where the field point p lands on the screen through the game's camera.
irr::core::position2d<irr::s32> onScreen(const irr::core::vector3df &p)
{
    return smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(p, smgr->getActiveCamera());
}

} // namespace

class Resize : public GameTest
{
  protected:
    void resizeTo(irr::u32 w, irr::u32 h) { driver->OnResize(irr::core::dimension2d<irr::u32>(w, h)); }
};

// A window resized to 1023 x 767 is laid out as one opened at that size
// (the start-up figures of the screens' own test).
TEST_F(Resize, ScreensAndHudFollowTheNewSize)
{
    startGame();
    frame(16);
    clickButton(controlsButtonId);
    frame(32);
    resizeTo(1023, 767);
    frame(48);
    EXPECT_NE(imageAt(331, 109), nullptr) << "title";
    EXPECT_EQ(boxOf(newGameButtonId), irr::core::rect<irr::s32>(204, 438, 372, 472));
    EXPECT_EQ(boxOf(controlsButtonId), irr::core::rect<irr::s32>(204, 498, 363, 532));
    EXPECT_EQ(boxOf(quitButtonId), irr::core::rect<irr::s32>(204, 558, 280, 592));
    EXPECT_NE(imageAt(616, 358), nullptr) << "controls picture";
    EXPECT_EQ(game->scoreText->getAbsolutePosition(), irr::core::rect<irr::s32>(823, 50, 973, 100));
    EXPECT_EQ(game->livesText->getAbsolutePosition(), irr::core::rect<irr::s32>(50, 50, 100, 100));

    keyDown(irr::KEY_KEY_N);
    frame(64);
    keyUp(irr::KEY_KEY_N);
    frame(80);
    resizeTo(800, 600);
    frame(96);
    EXPECT_EQ(game->scoreText->getAbsolutePosition(), irr::core::rect<irr::s32>(600, 50, 750, 100));
    game->EndGame();
    resizeTo(1023, 767);
    frame(112);
    EXPECT_NE(imageAt(361, 323), nullptr) << "game-over picture";

    // The menu that comes back is made at the size the window has then.
    frame(112 + 2001 + 16);
    frame(112 + 2001 + 32);
    ASSERT_TRUE(menuUp());
    EXPECT_EQ(boxOf(newGameButtonId), irr::core::rect<irr::s32>(204, 438, 372, 472));
}

TEST_F(Resize, ViewKeepsItsShapeAndThePointerPlacesTheShip)
{
    startGame();
    frame(16);
    keyDown(irr::KEY_KEY_N);
    frame(32);
    keyUp(irr::KEY_KEY_N);
    frame(48);
    const irr::f32 startAspect = smgr->getActiveCamera()->getAspectRatio();
    EXPECT_FLOAT_EQ(startAspect, 800.0f / 600.0f) << "nothing changes at the start-up size";
    moveMouse(400, 300);
    frame(64);
    const irr::core::position2d<irr::s32> atStart = onScreen(game->ship->getPosition());

    resizeTo(1100, 700);
    frame(80);
    EXPECT_FLOAT_EQ(smgr->getActiveCamera()->getAspectRatio(), 1100.0f / 700.0f);
    moveMouse(550, 350);
    frame(96);
    EXPECT_NEAR(game->ship->getPosition().X, 0.0f, 1e-3f);
    EXPECT_NEAR(game->ship->getPosition().Y, 250.0f, 1e-3f);
    // The same field point, seen through a view of the new shape: centred
    // across, and as far below the middle as before, scaled with the height.
    const irr::core::position2d<irr::s32> after = onScreen(game->ship->getPosition());
    EXPECT_NEAR(after.X, 550, 1);
    EXPECT_NEAR(after.Y - 350, (atStart.Y - 300) * 700.0 / 600.0, 2);

    moveMouse(1100, 700);
    frame(112);
    EXPECT_NEAR(game->ship->getPosition().X, 350.0f, 1e-3f) << "the pointer's corner is the field's";
    EXPECT_NEAR(game->ship->getPosition().Y, 0.0f, 1e-3f);
}

TEST_F(Resize, ANoSizeWindowKeepsTheLastLayout)
{
    startGame();
    frame(16);
    resizeTo(0, 0);
    frame(32);
    EXPECT_EQ(game->screenWidth, 800);
    EXPECT_FLOAT_EQ(smgr->getActiveCamera()->getAspectRatio(), 800.0f / 600.0f);
    EXPECT_EQ(boxOf(newGameButtonId), irr::core::rect<irr::s32>(160, 342, 328, 376));
}

// A controls click in the frame a game starts leaves the picture over the game:
// it follows a resize there too.
TEST_F(Resize, ControlsPictureOverAGameFollowsTheNewSize)
{
    startGame();
    frame(16);
    clickButton(newGameButtonId);
    clickButton(controlsButtonId);
    frame(32);
    ASSERT_EQ(game->gameState, 1);
    ASSERT_NE(imageAt(416, 206), nullptr);
    resizeTo(1023, 767);
    frame(48);
    EXPECT_EQ(imageAt(416, 206), nullptr);
    EXPECT_NE(imageAt(616, 358), nullptr);
}

TEST_F(Resize, AResizeMovesTheShipOnlyWhenTheMouseMoves)
{
    startGame();
    frame(16);
    keyDown(irr::KEY_KEY_N);
    frame(32);
    keyUp(irr::KEY_KEY_N);
    frame(48);
    game->rocksOn = false;
    moveMouse(600, 150);
    frame(64);
    keyDown(irr::KEY_LEFT);
    frame(80);
    keyUp(irr::KEY_LEFT);
    frame(96);
    const irr::core::vector3df steered = game->ship->getPosition();
    ASSERT_LT(steered.X, 170.0f) << "the keys took the ship from under the pointer, at 175";

    for (const auto &size :
         {irr::core::dimension2d<irr::u32>(1100, 700), irr::core::dimension2d<irr::u32>(640, 480)}) {
        resizeTo(size.Width, size.Height);
        frame(112);
        frame(128);
        EXPECT_FLOAT_EQ(game->ship->getPosition().X, steered.X) << size.Width << " x " << size.Height;
        EXPECT_FLOAT_EQ(game->ship->getPosition().Y, steered.Y);
    }
    keyDown(irr::KEY_UP);
    frame(144);
    keyUp(irr::KEY_UP);
    EXPECT_GT(game->ship->getPosition().Y, steered.Y) << "the keys steer on";
    moveMouse(320, 240);
    frame(160);
    EXPECT_NEAR(game->ship->getPosition().X, 0.0f, 1e-3f) << "and a moved mouse places the ship";
    EXPECT_NEAR(game->ship->getPosition().Y, 250.0f, 1e-3f);
}

// The interface grows with the window's height by half steps, from the
// start-up size and through every resize; 800 x 600 and anything lower keep
// scale 1.
TEST_F(Resize, TheInterfaceScaleFollowsTheHeightInHalfSteps)
{
    startGame(true, 1920, 1080);
    EXPECT_EQ(game->windowFit.scale(), 1.5f) << "at start-up";
    frame(16);
    irr::u32 now = 16;
    for (const auto &[height, scale] : std::vector<std::pair<irr::u32, irr::f32>>{
             {400, 1.0f},
             {480, 1.0f},
             {600, 1.0f},
             {899, 1.0f},
             {900, 1.5f},
             {1080, 1.5f},
             {1200, 2.0f},
             {2160, 3.5f},
         }) {
        resizeTo(height * 4 / 3, height);
        frame(now += 16);
        EXPECT_EQ(game->windowFit.scale(), scale) << height;
    }
}

// A tall, narrow window is scaled by its width: the smaller of the two
// shares, in the same half steps, and the menu stays inside the window.
TEST_F(Resize, TheInterfaceScaleIsTheSmallerOfTheHeightsAndTheWidthsShare)
{
    startGame(true, 800, 1800);
    EXPECT_EQ(game->windowFit.scale(), 1.0f) << "at start-up";
    frame(16);
    const irr::core::rect<irr::s32> window(0, 0, 800, 1800);
    for (irr::s32 id : {newGameButtonId, stormButtonId, controlsButtonId, quitButtonId, optionsButtonId}) {
        EXPECT_TRUE(within(window, boxOf(id))) << "button " << id;
    }
    EXPECT_TRUE(within(window, game->titleImage->getAbsolutePosition())) << "the title";
    EXPECT_TRUE(within(window, game->scoreBoard->getAbsolutePosition())) << "the table";

    irr::u32 now = 16;
    for (const auto &[size, scale] : std::vector<std::pair<irr::core::dimension2du, irr::f32>>{
             {{800, 1800}, 1.0f},
             {{1199, 1800}, 1.0f},
             {{1200, 1800}, 1.5f},
             {{1600, 3000}, 2.0f},
             {{3000, 899}, 1.0f},
             {{2000, 900}, 1.5f},
             {{3840, 2160}, 3.5f},
         }) {
        resizeTo(size.Width, size.Height);
        frame(now += 16);
        EXPECT_EQ(game->windowFit.scale(), scale) << size.Width << " x " << size.Height;
        const irr::core::rect<irr::s32> inside(0, 0, static_cast<irr::s32>(size.Width),
                                               static_cast<irr::s32>(size.Height));
        EXPECT_TRUE(within(inside, boxOf(stormButtonId))) << size.Width << " x " << size.Height;
        EXPECT_TRUE(within(inside, game->titleImage->getAbsolutePosition()));
    }
}
