/*
 * Checks where the pictures beside the HUD's numbers stand, by running frames and reading the GUI
 * elements' absolute rectangles. The lives icon keeps its distance from the window's left edge.
 * The score label depends on the right edge and on the width of the current digits, so its place
 * is read again after a change of score or window size.
 */
#include "harness.h"

class HudPictures : public GameTest
{
  protected:
    // Measures the text shown right now, so call it after the frame that updated the score.
    irr::s32 digitsWidth() const
    {
        return static_cast<irr::s32>(
            env->getSkin()->getFont()->getDimension(game->scoreText->getText()).Width);
    }
};

TEST_F(HudPictures, StandBesideTheNumbersOnceAGameShowsThem)
{
    startGame();
    frame(16);
    EXPECT_FALSE(game->hud->livesIcon()->isVisible()) << "no numbers in the first menu, no pictures";
    EXPECT_FALSE(game->hud->scoreLabel()->isVisible());

    keyDown(irr::KEY_KEY_N);
    frame(32);
    keyUp(irr::KEY_KEY_N);
    frame(48);
    ASSERT_TRUE(game->hud->livesIcon()->isVisible());
    ASSERT_TRUE(game->hud->scoreLabel()->isVisible());
    const irr::core::rect<irr::s32> icon = game->hud->livesIcon()->getAbsolutePosition();
    EXPECT_EQ(icon.LowerRightCorner.X, 50 - 6) << "left of the spare ships' number";
    EXPECT_EQ(icon.UpperLeftCorner.Y, 50);

    const irr::core::rect<irr::s32> label = game->hud->scoreLabel()->getAbsolutePosition();
    // The number's box ends at 750 and the label 6 pixels before the digits: digits 60 wide would
    // put its right edge at 684.
    EXPECT_EQ(label.LowerRightCorner.X, 800 - 50 - digitsWidth() - 6) << "just left of the score's digits";

    // More digits push the label further left; the numbers stay where they are.
    game->score = 123450;
    frame(64);
    EXPECT_EQ(game->hud->scoreLabel()->getAbsolutePosition().LowerRightCorner.X,
              800 - 50 - digitsWidth() - 6);
    EXPECT_LT(game->hud->scoreLabel()->getAbsolutePosition().LowerRightCorner.X, label.LowerRightCorner.X);
    EXPECT_EQ(game->scoreText->getAbsolutePosition(), irr::core::rect<irr::s32>(600, 50, 750, 100));
}

TEST_F(HudPictures, FollowAResizedWindow)
{
    startPlaying();
    frame(48);
    driver->OnResize(irr::core::dimension2d<irr::u32>(1023, 767));
    frame(64);
    EXPECT_EQ(game->hud->scoreLabel()->getAbsolutePosition().LowerRightCorner.X,
              1023 - 50 - digitsWidth() - 6);
    // This is 50 - 6 again: the left side does not move with the window's width.
    EXPECT_EQ(game->hud->livesIcon()->getAbsolutePosition().LowerRightCorner.X, 44);
}
