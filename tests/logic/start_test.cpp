/*
 * Checks what a program start and each later new game set up: the first starfield, the random
 * numbers it uses, and the state a game begins with. startGame() lays the stars, so a seed must be
 * set before it. Later games are begun and ended by keys that frame() then acts on.
 */
#include "harness.h"

class GameStart : public GameTest
{
};

TEST_F(GameStart, InitialStarfieldFillsTwiceTheField)
{
    startGame();
    ASSERT_EQ(game->stars.size(), 750u);
    for (const Star &star : game->stars) {
        EXPECT_EQ(star.startTime, 0u);
        EXPECT_EQ(star.startPosition.Z, 200.0f);
        EXPECT_GE(star.startPosition.X, -700.0f);
        // -700 + rand() % 1400 ends at 699, and rand() % 1000 at 999.
        EXPECT_LE(star.startPosition.X, 699.0f);
        EXPECT_GE(star.startPosition.Y, 0.0f);
        EXPECT_LE(star.startPosition.Y, 999.0f);
        EXPECT_EQ(star.startPosition.X, static_cast<int>(star.startPosition.X)) << "whole numbers";
    }
}

TEST_F(GameStart, StarfieldDrawsTwoNumbersBeforeEachStar)
{
    // Each star: x, y, then its own size draw.
    std::srand(777);
    const int x = -700 + std::rand() % 1400;
    const int y = std::rand() % 1000;
    const int side = std::rand() % 5 + 2;
    // Seeding again rewinds the sequence, so the first star must get the three numbers just drawn;
    // an extra draw ahead of it would shift them.
    std::srand(777);
    startGame();
    const Star &first = game->stars.front();
    EXPECT_EQ(first.startPosition,
              irr::core::vector3df(static_cast<float>(x), static_cast<float>(y), 200.0f));
    EXPECT_EQ(first.side, static_cast<float>(side));
    // A star that no view can show has no node to give a size to.
    if (!first.nodes->empty()) {
        auto *glow = static_cast<irr::scene::IBillboardSceneNode *>(first.nodes->back());
        EXPECT_EQ(glow->getSize(),
                  irr::core::dimension2df(static_cast<float>(side), static_cast<float>(side)));
    }
}

TEST_F(GameStart, EveryGameStartsAfresh)
{
    startGame();
    frame(16);
    std::vector<std::size_t> playing, menu;
    for (irr::u32 t : {20000u, 40000u}) {
        keyDown(irr::KEY_KEY_N);
        frame(t);
        keyUp(irr::KEY_KEY_N);
        ASSERT_EQ(game->gameState, 1);
        EXPECT_EQ(game->score, 0);
        EXPECT_EQ(game->ship->lives, 2);
        EXPECT_TRUE(game->ship->alive);
        EXPECT_EQ(game->ship->eventTime, t);
        EXPECT_TRUE(game->rocksOn);
        EXPECT_TRUE(game->backgroundOn);
        EXPECT_TRUE(game->asteroids.empty()) << "rocks behind the menu were swept away";
        EXPECT_FALSE(game->clearRocks);
        playing.push_back(fixedNodeCount());
        // A score left over from this game would show in the next round's check for 0.
        game->score = 990;
        keyDown(irr::KEY_ESCAPE);
        frame(t + 16);
        keyUp(irr::KEY_ESCAPE);
        frame(t + 32);
        // The loss is timed at t + 32, when the released Escape is seen; 2068 ms later the
        // two-second pause is over.
        frame(t + 2100);
        ASSERT_EQ(game->gameState, 0);
        EXPECT_FLOAT_EQ(game->rockInterval, 500.0f);
        menu.push_back(fixedNodeCount());
    }
    EXPECT_EQ(playing[0], playing[1]) << "the first game's ship is gone";
    EXPECT_EQ(menu[0], menu[1]);
}
