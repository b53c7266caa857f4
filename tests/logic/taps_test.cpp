// Short key taps: a press and its release that both come between two frames
// (quick fingers, or a slow machine's 5 frames a second) act as a key held for
// the one frame after the press, and only once; a held key acts in every frame it is down.
#include "harness.h"

#include "game/game_state.h"

#include <vector>

class Taps : public ScriptedGameTest
{
  protected:
    // Press and release delivered together, then the frames that see them.
    void quickTap(irr::EKEY_CODE key)
    {
        keyDown(key);
        keyUp(key);
        run(16);
        run(16);
    }

    void play()
    {
        startGame(false);
        run(16);
        press(irr::KEY_KEY_N);
        ASSERT_EQ(game->gameState, gamestate::playing);
        game->rocksOn = false;
        run(16);
    }
};

TEST_F(Taps, TheReceiverKeepsATapUntilTheGameTakesItAndIsKeyDownIsUntouched)
{
    startGame(false);
    keyDown(irr::KEY_KEY_R);
    keyUp(irr::KEY_KEY_R);
    EXPECT_FALSE(receiver->IsKeyDown(irr::KEY_KEY_R)) << "up at once after the release";
    EXPECT_TRUE(receiver->takeKey(irr::KEY_KEY_R)) << "pressed since last taken";
    EXPECT_FALSE(receiver->takeKey(irr::KEY_KEY_R)) << "taken once";

    keyDown(irr::KEY_KEY_R);
    EXPECT_TRUE(receiver->takeKey(irr::KEY_KEY_R));
    EXPECT_TRUE(receiver->takeKey(irr::KEY_KEY_R)) << "held";
    keyUp(irr::KEY_KEY_R);
    EXPECT_FALSE(receiver->takeKey(irr::KEY_KEY_R));
    EXPECT_FALSE(receiver->takeKey(static_cast<irr::EKEY_CODE>(300)));
}

class TapOfAStartKey : public Taps, public ::testing::WithParamInterface<irr::EKEY_CODE>
{
};

TEST_P(TapOfAStartKey, StartsOneGame)
{
    startGame(false);
    run(16);
    keyDown(GetParam());
    keyUp(GetParam());
    run(16);
    ASSERT_EQ(game->gameState, gamestate::playing);
    press(irr::KEY_ESCAPE);
    run(3000);
    ASSERT_EQ(game->gameState, gamestate::menu);
    run(200);
    EXPECT_EQ(game->gameState, gamestate::menu) << "the tap started its game and no other";
}

INSTANTIATE_TEST_SUITE_P(Taps, TapOfAStartKey, ::testing::Values(irr::KEY_KEY_N, irr::KEY_KEY_C),
                         keyCaseName);

TEST_F(Taps, TenQuickTapsOfNStartOneGameAndLeaveNoneForTheMenuAfterIt)
{
    startGame(false);
    run(16);
    for (int i = 0; i < 10; ++i) {
        keyDown(irr::KEY_KEY_N);
        keyUp(irr::KEY_KEY_N);
        if (i % 3 == 2)
            run(16);
    }
    run(16);
    EXPECT_EQ(game->gameState, gamestate::playing);
    press(irr::KEY_ESCAPE);
    run(3000);
    EXPECT_EQ(game->gameState, gamestate::menu);
}

class TapOfAQuitKey : public Taps, public ::testing::WithParamInterface<irr::EKEY_CODE>
{
};

TEST_P(TapOfAQuitKey, EndsTheGameOnceAndClosesTheMenu)
{
    const irr::EKEY_CODE key = GetParam();
    play();
    const irr::s32 lives = game->ship->lives;
    quickTap(key);
    ASSERT_EQ(game->gameState, gamestate::gameOver);
    EXPECT_EQ(game->ship->lives, lives - 1) << "one life taken, once";
    EXPECT_TRUE(device->run());
    run(3000);
    ASSERT_EQ(game->gameState, gamestate::menu);
    EXPECT_TRUE(device->run());
    quickTap(key);
    EXPECT_FALSE(device->run()) << "a tap in the menu closes the program";
}

INSTANTIATE_TEST_SUITE_P(Taps, TapOfAQuitKey, ::testing::Values(irr::KEY_ESCAPE, irr::KEY_KEY_Q),
                         keyCaseName);

TEST_F(Taps, ATapTogglesOnceAndFiresOnePair)
{
    play();
    quickTap(irr::KEY_KEY_R);
    EXPECT_TRUE(game->rocksOn) << "switched from off to on";
    run(100);
    EXPECT_TRUE(game->rocksOn) << "toggled once";
    quickTap(irr::KEY_KEY_R);
    EXPECT_FALSE(game->rocksOn);
    quickTap(irr::KEY_KEY_B);
    EXPECT_FALSE(game->backgroundOn);
    run(100);
    EXPECT_FALSE(game->backgroundOn);

    run(200);
    const std::size_t shots = game->bullets.size();
    keyDown(irr::KEY_KEY_Z);
    keyUp(irr::KEY_KEY_Z);
    run(16);
    EXPECT_EQ(game->bullets.size(), shots + 2) << "a pair";
    run(300);
    EXPECT_EQ(game->bullets.size(), shots + 2) << "and no more";
}

TEST_F(Taps, AHeldKeyActsAsItAlwaysDid)
{
    play();
    run(200);
    // Fire held for 40 frames of 16 ms: a pair in the first, then every
    // seventh frame (112 ms apart), the first frame after release none.
    std::vector<int> pairFrames;
    keyDown(irr::KEY_KEY_Z);
    for (int f = 0; f < 40; ++f) {
        const std::size_t before = game->bullets.size();
        if (f > 0 && f % 5 == 0)
            keyDown(irr::KEY_KEY_Z); // the keyboard's repeats
        run(16);
        if (game->bullets.size() == before + 2)
            pairFrames.push_back(f);
    }
    keyUp(irr::KEY_KEY_Z);
    const std::size_t released = game->bullets.size();
    run(16);
    EXPECT_EQ(pairFrames, (std::vector<int>{0, 7, 14, 21, 28, 35}));
    EXPECT_EQ(game->bullets.size(), released) << "no shot once released";

    // R held toggles nothing until the first frame after its release.
    keyDown(irr::KEY_KEY_R);
    for (int f = 0; f < 5; ++f) {
        run(16);
        EXPECT_TRUE(game->backgroundOn);
        EXPECT_FALSE(game->rocksOn) << "frame " << f;
    }
    keyUp(irr::KEY_KEY_R);
    run(16);
    EXPECT_TRUE(game->rocksOn);
}

TEST_F(Taps, PressesFromBeforeAGameAreNoneOfIt)
{
    startGame(false);
    run(16);
    // In the menu, where the play's keys do nothing.
    for (irr::EKEY_CODE key : {irr::KEY_KEY_R, irr::KEY_KEY_B, irr::KEY_KEY_Z}) {
        keyDown(key);
        keyUp(key);
    }
    run(16);
    press(irr::KEY_KEY_N);
    ASSERT_EQ(game->gameState, gamestate::playing);
    run(200);
    EXPECT_TRUE(game->rocksOn);
    EXPECT_TRUE(game->backgroundOn);
    EXPECT_TRUE(game->bullets.empty());
}
