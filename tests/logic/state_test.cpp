/*
 * Steps the game through its states and checks what moves it between them: gameState is 0 in the
 * menu, 1 in a running game and 2 in the pause after the end. Keys, button clicks and the
 * receiver's request flags are set first and take effect in the next frame(now). The pause is
 * measured from the ship's eventTime, the time of its last loss, which is why the tests choose
 * their frame times around that value.
 */
#include "harness.h"

#include "ui/menu_ids.h"

#include <string>
#include <tuple>

class StateMachine : public GameTest
{
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        startGame(false);
        frame(16);
    }

    void startWithN(irr::u32 now)
    {
        keyDown(irr::KEY_KEY_N);
        frame(now);
        // A start key counts for as long as it is held, so it is let go here, or it would begin
        // another game once the menu is back.
        keyUp(irr::KEY_KEY_N);
    }

    // Ends the running game with Escape released at `now`.
    void quitAt(irr::u32 now)
    {
        // The frame at now - 1 sees the key held and the one at now sees it released. The game
        // ends on the release, so eventTime becomes now.
        keyDown(irr::KEY_ESCAPE);
        frame(now - 1);
        keyUp(irr::KEY_ESCAPE);
        frame(now);
    }
};

TEST_F(StateMachine, StartsInTheMenu)
{
    EXPECT_EQ(game->gameState, 0);
    EXPECT_TRUE(menuUp());
    EXPECT_NE(imageAt(220, 85), nullptr);
    EXPECT_EQ(game->ship, nullptr);
}

// Every way to start a game from the menu, and the mode each starts: the
// game begins on the frame that sees it, and the request is used up.
struct StartTrigger {
    const char *name;
    irr::EKEY_CODE key; // KEY_KEY_CODES_COUNT: the button instead
    // 0 means that the key is used, so a real button's id must not be 0.
    irr::s32 button;
    std::size_t mode;
};

const StartTrigger startTriggers[] = {
    {"KeyN", irr::KEY_KEY_N, 0, classicMode},
    {"KeyC", irr::KEY_KEY_C, 0, classicMode},
    {"KeyS", irr::KEY_KEY_S, 0, stormMode},
    {"NewGameButton", irr::KEY_KEY_CODES_COUNT, newGameButtonId, classicMode},
    {"StormButton", irr::KEY_KEY_CODES_COUNT, stormButtonId, stormMode},
};

// With the pictures and without them (the buttons are there either way).
class StartTriggers : public GameTest, public ::testing::WithParamInterface<std::tuple<StartTrigger, bool>>
{
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        startGame(std::get<1>(GetParam()));
        frame(16);
    }
};

TEST_P(StartTriggers, BeginAGameOfTheirMode)
{
    const StartTrigger &t = std::get<0>(GetParam());
    if (t.button)
        clickButton(t.button);
    else
        keyDown(t.key);
    frame(100);
    ASSERT_EQ(game->gameState, 1);
    EXPECT_EQ(game->modeState.mode, t.mode);
    EXPECT_FALSE(menuUp());
    for (const GameMode &row : gameModes)
        EXPECT_EQ(element(row.buttonId), nullptr) << row.name << "'s button leaves with the menu";
    ASSERT_NE(game->ship, nullptr);
    EXPECT_EQ(game->ship->eventTime, 100u);
    for (const GameMode &row : gameModes)
        EXPECT_FALSE(receiver->buttonRequested(row.buttonId)) << row.name;
}

// Five triggers times two picture settings make ten tests, with names such as
// StormButtonWithoutPictures. The trigger names become part of them, so they must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(FromTheMenu, StartTriggers,
                         ::testing::Combine(::testing::ValuesIn(startTriggers), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<StartTrigger, bool>> &test) {
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param) ? "WithPictures" : "WithoutPictures");
                         });

TEST_F(StateMachine, RequestsThatTheStateDoesNotUseAreDropped)
{
    startWithN(100);
    receiver->newGameRequested = true;
    receiver->controlsRequested = true;
    frame(116);
    EXPECT_FALSE(receiver->newGameRequested);
    EXPECT_FALSE(receiver->controlsRequested);
    EXPECT_FALSE(game->controlsShown);
    // A second game would have set eventTime to 116.
    EXPECT_EQ(game->ship->eventTime, 100u) << "no second game began";
}

TEST_F(StateMachine, NewGameAndControlsInOneFramePutTheControlsOverTheGame)
{
    receiver->newGameRequested = true;
    receiver->controlsRequested = true;
    frame(100);
    EXPECT_EQ(game->gameState, 1);
    EXPECT_TRUE(game->controlsShown);
    EXPECT_TRUE(inGui(game->controlsImage));
}

TEST_F(StateMachine, MenuReturnsStrictlyAfterTwoSecondsFromTheLastLoss)
{
    startWithN(100);
    quitAt(1000);
    ASSERT_EQ(game->gameState, 2);
    ASSERT_EQ(game->ship->eventTime, 1000u);
    EXPECT_NE(imageAt(250, 240), nullptr);
    frame(3000);
    EXPECT_EQ(game->gameState, 2);
    frame(3001);
    EXPECT_EQ(game->gameState, 0);
    EXPECT_FLOAT_EQ(game->rockInterval, 500.0f);
    EXPECT_TRUE(menuUp());
    EXPECT_EQ(imageAt(250, 240), nullptr) << "the game-over picture is gone";
}

TEST_F(StateMachine, HeldStartKeyBeginsTheNextGameWhenThePauseRunsOut)
{
    startWithN(100);
    quitAt(1000);
    keyDown(irr::KEY_KEY_C);
    // This one frame goes from state 2 through the menu to state 1: the pause runs out and the
    // held key is then seen at once.
    frame(3001);
    EXPECT_EQ(game->gameState, 1);
    EXPECT_FALSE(menuUp()) << "the menu was built and removed again";
    EXPECT_EQ(game->ship->eventTime, 3001u);
}

TEST_F(StateMachine, QuitWhileBetweenShipsCountsFromTheEarlierLoss)
{
    startWithN(100);
    frame(2000);
    game->ship->deleteShip(2000); // lost to a rock, the next ship not yet come
    // The next ship would come at 3501, so at 2950 there is none to lose. The loss at 2000 stands,
    // and the pause ends at 4001 rather than 4951.
    quitAt(2950);
    ASSERT_EQ(game->gameState, 2);
    EXPECT_EQ(game->ship->eventTime, 2000u);
    EXPECT_EQ(game->ship->lives, 1) << "quitting took no second life";
    frame(4000);
    EXPECT_EQ(game->gameState, 2);
    frame(4001);
    EXPECT_EQ(game->gameState, 0);
}

TEST_F(StateMachine, PauseIsMeasuredAcrossTheTimerWrap)
{
    const irr::u32 nearWrap = 0xFFFFFF00u;
    startWithN(nearWrap);
    quitAt(nearWrap + 100);
    ASSERT_EQ(game->gameState, 2);
    const irr::u32 lost = game->ship->eventTime;
    // The loss is 156 ms before the wrap, so eventTime + 2000 wraps to 1844. A test of now against
    // that sum would end the pause here, while now - eventTime gives 16.
    frame(lost + 16);
    EXPECT_EQ(game->gameState, 2) << "the wrap does not cut the pause short";
    frame(lost + 2000); // wrapped past zero
    EXPECT_EQ(game->gameState, 2);
    frame(lost + 2001);
    EXPECT_EQ(game->gameState, 0);
}
