// The pause menu: Resume, Options (the volumes only) and Quit to menu, by
// keys, gamepad and clicks, while P, Start and a click on the game still
// play on.
#include "harness.h"

#include "ui/menu_ids.h"

// Drives the pause menu in a running game with simulated input, then checks which elements are
// visible, whether the game is still paused and which state it is in. The PauseMenu tests begin
// with playAndPause, which starts a game and leaves it paused with the menu up. The edge tests
// build on the same fixture but play from the title menu themselves, and post their mouse events
// through the device. Input generally needs a following frameAfter before its effect on the game
// is checked.
class PauseMenu : public GameTest
{
  protected:
    // An element that doesn't exist and one that is hidden both count as not shown; the first test
    // keeps a null element from being dereferenced.
    bool shown(irr::s32 id) const { return element(id) && element(id)->isVisible(); }
    bool menuOfThePause() const
    {
        return shown(resumeButtonId) && shown(pauseOptionsButtonId) && shown(quitToMenuButtonId);
    }
    // Returns void because the ASSERT macros require it; a failed one leaves this helper, not the
    // test that called it.
    void playAndPause()
    {
        startGame();
        frameAfter(16);
        tap(irr::KEY_KEY_N);
        for (int i = 0; i < 10; ++i)
            frameAfter(16);
        ASSERT_EQ(game->gameState, gamestate::playing);
        tap(irr::KEY_KEY_P);
        ASSERT_TRUE(game->Paused());
        ASSERT_TRUE(menuOfThePause());
    }
};

TEST_F(PauseMenu, KeysReachTheVolumesAndComeBackToThePause)
{
    playAndPause();
    tap(irr::KEY_DOWN);
    tap(irr::KEY_RETURN);
    ASSERT_TRUE(element(backButtonId)) << "Down, Enter: the options";
    EXPECT_TRUE(element(soundVolumeId) && element(musicVolumeId));
    // Fails if even one of the three exists.
    EXPECT_FALSE(element(windowModeId) || element(windowSizeId) || element(rendererId))
        << "the rest needs a new start";
    EXPECT_FALSE(menuOfThePause());
    EXPECT_FALSE(game->pauseScreen->picture->isVisible());
    EXPECT_TRUE(game->Paused());

    tap(irr::KEY_DOWN);
    tap(irr::KEY_RIGHT); // music 15 -> 20 %
    EXPECT_FLOAT_EQ(game->sfx.settings.musicVolume, 0.2f);
    // Held, the music plays at the pause's share of its new level.
    EXPECT_NEAR(game->sfx.musicSource->getVolume(), 0.35f * 0.2f, 1e-4f);
    tap(irr::KEY_ESCAPE);
    EXPECT_FALSE(element(backButtonId));
    EXPECT_TRUE(menuOfThePause()) << "back to the pause, not to the title menu";
    EXPECT_TRUE(game->pauseScreen->picture->isVisible());
    EXPECT_TRUE(game->Paused());
    EXPECT_TRUE(timerHeld());
    // Without this frame the state check below could pass before the game had a chance to act on
    // the Escape.
    frameAfter(16);
    EXPECT_EQ(game->gameState, gamestate::playing) << "the Escape that left the options ends no game";
    EXPECT_NE(dir->read("settings.xml").find("music=\"0.200000\""), std::string::npos);

    // A single Up must land on Resume, as it does when the selection still stands on Options.
    tap(irr::KEY_UP);
    tap(irr::KEY_RETURN);
    EXPECT_FALSE(game->Paused()) << "Up, Enter: Resume";
    EXPECT_FALSE(element(resumeButtonId));
    // Resuming lifts the pause's share: the source goes from 0.35 * 0.2 = 0.07 back to the full
    // 0.2.
    EXPECT_FLOAT_EQ(game->sfx.musicSource->getVolume(), 0.2f);
}

TEST_F(PauseMenu, ClicksOnItsButtonsAreTheirsAndElsewhereResume)
{
    playAndPause();
    const irr::core::rect<irr::s32> options = element(pauseOptionsButtonId)->getAbsolutePosition();
    clickAt(options.getCenter().X, options.getCenter().Y);
    frameAfter(16);
    EXPECT_TRUE(game->Paused()) << "a click on a button of the menu is no click on the game";
    clickButton(pauseOptionsButtonId);
    frameAfter(16);
    ASSERT_TRUE(element(backButtonId));
    // The same point resumes the game further down, once the options are closed, so what is open
    // decides what this click does.
    clickAt(20, 20);
    frameAfter(16);
    EXPECT_TRUE(game->Paused()) << "nor is one beside the options";
    clickButton(backButtonId);
    frameAfter(16);
    EXPECT_TRUE(menuOfThePause());

    clickAt(20, 20);
    frameAfter(16);
    EXPECT_FALSE(game->Paused()) << "a click on the game plays on";
    tap(irr::KEY_KEY_P);
    ASSERT_TRUE(game->Paused());
    clickButton(resumeButtonId);
    frameAfter(16);
    EXPECT_FALSE(game->Paused());
}

TEST_F(PauseMenu, QuitToMenuEndsTheGameAtOnce)
{
    playAndPause();
    clickButton(quitToMenuButtonId);
    // With the score and the table left alone, the game goes straight to the menu; the next test
    // changes both and stops at the name entry.
    frameAfter(16);
    EXPECT_FALSE(game->Paused());
    EXPECT_FALSE(timerHeld());
    EXPECT_EQ(game->gameState, gamestate::menu) << "no game-over wait";
    EXPECT_TRUE(shown(newGameButtonId));
    EXPECT_EQ(imageAt(400 - 150, 300 - 60), nullptr) << "no game-over picture";
    EXPECT_TRUE(device->run());
}

TEST_F(PauseMenu, QuitToMenuAsksForTheNameOfAScoreForTheTable)
{
    // Cleared before playAndPause, which starts the game.
    fullHighScoreTable = false;
    playAndPause();
    game->score = 500;
    clickButton(quitToMenuButtonId);
    frameAfter(16);
    EXPECT_EQ(game->gameState, gamestate::gameOver);
    EXPECT_TRUE(game->pendingEntry.enteringName);
}

TEST_F(PauseMenu, TheGamepadMovesChoosesAndGoesBack)
{
    playAndPause();
    // The first argument is a bit mask of buttons: 1u << 1 is the second, 1u << 7 is Start and 1u
    // the first.
    padTap(1u << 1);
    EXPECT_FALSE(game->Paused()) << "the second button backs out of the pause";
    padTap(1u << 7);
    ASSERT_TRUE(game->Paused()) << "Start pauses";
    // No button, only the stick, at 18000 of 32767, a little over half way. Two steps lead from
    // Resume past Options to Quit to menu.
    padTap(0, 18000);
    padTap(0, 18000);
    padTap(1u);
    EXPECT_EQ(game->gameState, gamestate::menu) << "down twice, the first button: Quit to menu";
}

// A paused game draws only when its picture changes: the menu's keys change it.
TEST_F(PauseMenu, ItsKeysAskForTheNextPicture)
{
    playAndPause();
    struct Case {
        irr::EKEY_CODE key;
        bool redraw;
    };
    for (const Case c : {Case{irr::KEY_KEY_X, false}, Case{irr::KEY_DOWN, true}, Case{irr::KEY_UP, true}}) {
        SCOPED_TRACE(c.key);
        // Clears the request left by the case before, so that each key answers for itself.
        game->pauseState.redrawn();
        keyDown(c.key);
        frameAfter(16);
        keyUp(c.key);
        EXPECT_EQ(game->pauseState.redrawRequested(), c.redraw);
    }
    // The Up case left a request standing; uncleared, it would satisfy the check below whatever
    // the button did.
    game->pauseState.redrawn();
    clickButton(pauseOptionsButtonId);
    frameAfter(16);
    EXPECT_TRUE(game->pauseState.redrawRequested()) << "the options in the pause's place";
}

// A click on a button's last pixel column or row is the button's in the title
// menu and in the pause menu alike; one pixel further is not. The engine's
// GUI takes the clicks here, as it does from a real window.
struct EdgeClick {
    bool column; // the right edge, else the bottom one
    int beyond;  // 0: the last pixel, 1: the one after it
};

class PauseMenuEdge : public PauseMenu, public ::testing::WithParamInterface<EdgeClick>
{
  protected:
    // The lower right corner itself counts as inside: with the corner at (300, 200), the right
    // edge is clicked at x = 300 for beyond 0 and at x = 301 for beyond 1, halfway down the box.
    irr::core::position2d<irr::s32> edgeOf(irr::s32 id) const
    {
        const irr::core::rect<irr::s32> box = element(id)->getAbsolutePosition();
        const EdgeClick &e = GetParam();
        if (e.column)
            return {box.LowerRightCorner.X + e.beyond, box.getCenter().Y};
        return {box.getCenter().X, box.LowerRightCorner.Y + e.beyond};
    }
    void postClick(irr::core::position2d<irr::s32> at)
    {
        // The move comes first so that the pointer is over the spot before the press, and the
        // button acts on the release.
        for (const irr::EMOUSE_INPUT_EVENT what :
             {irr::EMIE_MOUSE_MOVED, irr::EMIE_LMOUSE_PRESSED_DOWN, irr::EMIE_LMOUSE_LEFT_UP}) {
            device->postEventFromUser(mouseEvent(what, at.X, at.Y));
        }
        frameAfter(16);
    }
};

TEST_P(PauseMenuEdge, TheLastPixelIsTheButtonsInBothMenus)
{
    const bool hits = GetParam().beyond == 0;
    startGame();
    frameAfter(16);
    ASSERT_TRUE(menuUp());
    postClick(edgeOf(controlsButtonId));
    EXPECT_EQ(imageAt(416, 206) != nullptr, hits) << "the title menu's Controls";

    // N has to start a game whether or not the click before it opened the Controls picture.
    tap(irr::KEY_KEY_N);
    for (int i = 0; i < 10; ++i)
        frameAfter(16);
    ASSERT_EQ(game->gameState, gamestate::playing);
    tap(irr::KEY_KEY_P);
    ASSERT_TRUE(menuOfThePause());
    postClick(edgeOf(pauseOptionsButtonId));
    EXPECT_EQ(element(backButtonId) != nullptr, hits) << "the pause menu's Options";
    // A hit opens the options and the pause holds; a miss by one pixel lands on the game and
    // resumes it.
    EXPECT_EQ(game->Paused(), hits) << "a click beside the menu plays on";
}

INSTANTIATE_TEST_SUITE_P(PauseMenu, PauseMenuEdge,
                         ::testing::Values(EdgeClick{true, 0}, EdgeClick{true, 1}, EdgeClick{false, 0},
                                           EdgeClick{false, 1}),
                         [](const ::testing::TestParamInfo<EdgeClick> &test) {
                             // Gives each case its own name, as the suite requires: {true, 0}
                             // becomes RightEdge and {false, 1} BottomEdgePlusOne.
                             return std::string(test.param.column ? "RightEdge" : "BottomEdge") +
                                    (test.param.beyond ? "PlusOne" : "");
                         });
