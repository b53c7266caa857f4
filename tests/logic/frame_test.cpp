/*
 * Checks the frame time and the caption text by value, then drives a real game on the null device
 * to see what a single frame does. The FrameLoop tests set the clock by hand, so a key event sent
 * between two calls of frame() is acted on by the later one.
 */
#include "harness.h"

#include <limits>

TEST(FrameDelta, WrapsWithTheTimer)
{
    EXPECT_FLOAT_EQ(frameDelta(1016, 1000), 0.016f);
    // Unsigned subtraction carries across the wrap: from max - 10 it takes 11 ms to reach 0 and 5
    // more to reach 5, 16 ms in all.
    EXPECT_FLOAT_EQ(frameDelta(5, std::numeric_limits<irr::u32>::max() - 10), 0.016f);
    EXPECT_FLOAT_EQ(frameDelta(7, 7), 0.0f);
}

TEST(Caption, NamesTheDriverAndTheRate)
{
    EXPECT_EQ(makeCaption(L"OpenGL 4.5", 60), L"Orbivane [OpenGL 4.5] fps: 60");
    EXPECT_EQ(makeCaption(L"Burning's Video 0.52", 0), L"Orbivane [Burning's Video 0.52] fps: 0");
    EXPECT_EQ(makeCaption(L"x", -3), L"Orbivane [x] fps: -3");
}

class FrameLoop : public GameTest
{
};

TEST_F(FrameLoop, CaptionIsSetOnTheFirstFrameAndThenOnlyOnChange)
{
    startGame(false);
    frame(16);
    EXPECT_EQ(clock.lastFPS, driver->getFPS());
    EXPECT_EQ(clock.previousTime, 16u);

    // Pretend the caption shows another count: the next frame rewrites it.
    clock.lastFPS = -1;
    frame(32);
    EXPECT_EQ(clock.lastFPS, driver->getFPS());
}

TEST_F(FrameLoop, PlayerUpdateRunsInTheFrameThatStartsAGame)
{
    startPlaying(false);
    ASSERT_EQ(game->gameState, 1);
    // Only the player update writes the lives into the HUD.
    EXPECT_EQ(std::wstring(game->livesText->getText()), L"2");
    EXPECT_EQ(std::wstring(game->scoreText->getText()), L"0");
}

TEST_F(FrameLoop, PlayerUpdateDoesNotRunInTheFrameThatEndsAGame)
{
    startGame(false);
    keyDown(irr::KEY_KEY_N);
    frame(16);
    keyUp(irr::KEY_KEY_N);
    frame(32);
    const irr::core::vector3df before = game->ship->getPosition();
    keyDown(irr::KEY_ESCAPE);
    frame(48);
    keyUp(irr::KEY_ESCAPE);
    keyDown(irr::KEY_UP); // would move the ship if the player update ran
    frame(64);
    EXPECT_EQ(game->gameState, 2);
    EXPECT_EQ(game->ship->getPosition(), before);
}
