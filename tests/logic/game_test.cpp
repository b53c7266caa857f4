/*
 * Plays two full games in one session, dropping rocks on the ship until its lives are gone, and
 * compares the scene and the GUI after each with counts taken at the first menu.
 */
#include "harness.h"

// A whole game as a player might play it, frame by frame at 60 per second.
class WholeGame : public ScriptedGameTest
{
};

TEST_F(WholeGame, ThreeShipsThenTheMenuThenAnotherGame)
{
    startGame();
    run(500);
    const std::size_t menuLevel = fixedNodeCount();
    const std::size_t menuGui = guiElementCount();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("game " + std::to_string(round + 1));
        keyDown(irr::KEY_KEY_N);
        run(16);
        keyUp(irr::KEY_KEY_N);
        ASSERT_EQ(game->gameState, 1);
        moveMouse(400, 300);
        keyDown(irr::KEY_KEY_Z);
        run(1000);
        EXPECT_GT(game->bullets.size(), 10u);

        int losses = 0;
        irr::u32 lastLoss = 0;
        // A rock is dropped only while the ship is alive with its shield down. The bound on now
        // ends the loop if the last life is never lost.
        while (game->gameState == 1 && now < 60000) {
            if (game->ship->alive && !game->ship->shieldUp) {
                ram();
                const int before = game->ship->lives;
                run(64);
                if (game->ship->lives < before) {
                    ++losses;
                    lastLoss = game->ship->eventTime;
                }
            } else {
                run(16);
            }
        }
        keyUp(irr::KEY_KEY_Z);
        EXPECT_EQ(losses, 3);
        ASSERT_EQ(game->gameState, 2);
        EXPECT_EQ(game->ship->lives, -1);
        EXPECT_NE(imageAt(250, 240), nullptr);

        while (game->gameState == 2)
            frame(now += 16);
        // The game leaves state 2 in the first 16 ms frame more than 2000 ms after the last loss,
        // so now is 2001 to 2016 past it.
        EXPECT_GT(now, lastLoss + 2000);
        EXPECT_LE(now, lastLoss + 2016);
        EXPECT_TRUE(menuUp());
        run(2000); // let the shots and effects of the game run out
        EXPECT_EQ(fixedNodeCount(), menuLevel + 1) << "only the lost ship's anchor remains";
        EXPECT_EQ(guiElementCount(), menuGui);
    }
}
