/*
 * Drives the game through menu, controls picture, play and game over with clicks, key presses and
 * frames, then checks what stands on screen. A test calls startGame and then frame before it looks
 * at anything, and the effect of a click or key is checked after a later frame. The number handed
 * to frame is a running time, not a step, so it grows through a test. Pictures are looked up by
 * their top left corner with imageAt, and gameState reads 0 in the menu, 1 in play and 2 after a
 * game over.
 */
#include "harness.h"

namespace
{

// The search also goes through nested elements. The id must belong to an element that exists at
// that moment, since the lookup gives null for an unknown one.
irr::core::rect<irr::s32> boxOf(irr::s32 id)
{
    return env->getRootGUIElement()->getElementFromId(id, true)->getAbsolutePosition();
}

} // namespace

class Screens : public GameTest
{
};

// Expected corners in pixels for a window of w x h, written out as numbers and not worked out from
// w and h. left and top belong to the new game button; the other two buttons are placed from them.
struct Layout {
    irr::s32 w, h;
    irr::s32 titleX, titleY, left, top, controlsX, controlsY, overX, overY;
};

// The parameter comes in through WithParamInterface because the fixture already has its test base
// from GameTest, and TestWithParam would bring in a second one.
class ScreensAtSize : public Screens, public ::testing::WithParamInterface<Layout>
{
};

TEST_P(ScreensAtSize, LayoutFollowsTheWindowSize)
{
    const Layout &l = GetParam();
    startGame(true, l.w, l.h);
    frame(16);
    EXPECT_NE(imageAt(l.titleX, l.titleY), nullptr);
    // Only the corner follows the window; button sizes are fixed and the rows stand 60 apart. At
    // 800 x 600 the controls button runs from (160, 402) to (319, 436).
    EXPECT_EQ(boxOf(newGameButtonId), irr::core::rect<irr::s32>(l.left, l.top, l.left + 168, l.top + 34));
    EXPECT_EQ(boxOf(controlsButtonId),
              irr::core::rect<irr::s32>(l.left, l.top + 60, l.left + 159, l.top + 94));
    EXPECT_EQ(boxOf(quitButtonId), irr::core::rect<irr::s32>(l.left, l.top + 120, l.left + 76, l.top + 154));
    // The score hangs from the right edge, 600 to 750 at width 800 and 823 to 973 at width 1023,
    // while the lives stay at the left.
    EXPECT_EQ(game->scoreText->getAbsolutePosition(),
              irr::core::rect<irr::s32>(l.w - 200, 50, l.w - 50, 100));
    EXPECT_EQ(game->livesText->getAbsolutePosition(), irr::core::rect<irr::s32>(50, 50, 100, 100));

    clickButton(controlsButtonId);
    frame(32);
    EXPECT_NE(imageAt(l.controlsX, l.controlsY), nullptr);

    keyDown(irr::KEY_KEY_N);
    frame(48);
    keyUp(irr::KEY_KEY_N);
    // The picture is up as soon as EndGame returns, so no frame is needed before the check. Its x
    // is half the width less 150: 250 for 800, and 511 - 150 = 361 for 1023.
    game->EndGame();
    EXPECT_NE(imageAt(l.overX, l.overY), nullptr);
}

// 1023 x 767 checks that the products are divided, not the factors.
INSTANTIATE_TEST_SUITE_P(Screens, ScreensAtSize,
                         ::testing::Values(Layout{800, 600, 220, 85, 160, 342, 416, 206, 250, 240},
                                           Layout{1023, 767, 331, 109, 204, 438, 616, 358, 361, 323}),
                         [](const ::testing::TestParamInfo<Layout> &test) {
                             return std::to_string(test.param.w) + "x" + std::to_string(test.param.h);
                         });

TEST_F(Screens, ControlsButtonShowsAndHidesThePictureUntilTheNextGame)
{
    startGame();
    frame(16);
    const std::size_t menu = guiElementCount();
    irr::u32 now = 16;
    // Three clicks at times 32, 48 and 64 show, hide and show the picture again. The odd number
    // matters: the checks after the loop start with the picture up.
    for (const bool shown : {true, false, true}) {
        clickButton(controlsButtonId);
        frame(now += 16);
        EXPECT_EQ(imageAt(416, 206) != nullptr, shown);
        EXPECT_EQ(guiElementCount(), menu + (shown ? 1 : 0));
        EXPECT_TRUE(menuUp());
    }
    frame(5000);
    EXPECT_NE(imageAt(416, 206), nullptr) << "the picture waits for the player";
    keyDown(irr::KEY_KEY_N);
    frame(5016);
    EXPECT_EQ(imageAt(416, 206), nullptr);
    EXPECT_FALSE(menuUp());
    EXPECT_EQ(guiElementCount(), 2u) << "only the HUD texts while playing";
}

// The picture covers (416, 206) to (720, 546) on an 800 x 600 window, right
// and bottom edges inside, as the engine's buttons count them.
struct Click {
    irr::s32 x, y;
    bool closes;
};

class ControlsPictureClick : public Screens, public ::testing::WithParamInterface<Click>
{
};

TEST_P(ControlsPictureClick, ClosesItOnlyInsideIt)
{
    const Click &c = GetParam();
    startGame();
    frame(16);
    clickButton(controlsButtonId);
    frame(32);
    // The pointer serves only to set the size before the click. Afterwards the picture is looked
    // up afresh, because a closing click may take the element away.
    irr::gui::IGUIElement *picture = imageAt(416, 206);
    ASSERT_NE(picture, nullptr);
    // The null device's textures have no size: the picture is given the one it has on screen.
    picture->setRelativePosition(irr::core::rect<irr::s32>(416, 206, 720, 546));
    clickAt(c.x, c.y);
    frame(48);
    EXPECT_EQ(imageAt(416, 206) == nullptr, c.closes);
    EXPECT_TRUE(menuUp());
    EXPECT_EQ(game->gameState, 0);
    // The same click has opposite effects: after a closing click it brings the picture back,
    // otherwise it takes the picture down.
    clickButton(controlsButtonId);
    frame(64);
    EXPECT_EQ(imageAt(416, 206) == nullptr, !c.closes) << "the button then toggles from there";
}

TEST_F(Screens, EscapeOverTheControlsPictureStillClosesTheProgram)
{
    startGame();
    frame(16);
    clickButton(controlsButtonId);
    frame(32);
    ASSERT_NE(imageAt(416, 206), nullptr);
    // Escape acts on release, so the device still runs after a frame with the key held and stops
    // only after the frame that follows keyUp.
    keyDown(irr::KEY_ESCAPE);
    frame(48);
    EXPECT_TRUE(device->run()) << "held, nothing yet";
    keyUp(irr::KEY_ESCAPE);
    frame(64);
    EXPECT_FALSE(device->run());
}

TEST_F(Screens, MenuAfterAGameOverNoLongerShowsThePicture)
{
    startGame();
    frame(16);
    const std::size_t menu = guiElementCount();
    for (irr::u32 round = 0; round < 3; ++round) {
        // Rounds start at 100000, 200000 and 300000, well past the 2033 that a round uses, so time
        // never runs backwards.
        const irr::u32 t = 100000 * (round + 1);
        keyDown(irr::KEY_KEY_N);
        frame(t);
        keyUp(irr::KEY_KEY_N);
        EXPECT_FALSE(device->getCursorControl()->isVisible());
        keyDown(irr::KEY_KEY_Q);
        frame(t + 16);
        keyUp(irr::KEY_KEY_Q);
        frame(t + 32);
        ASSERT_EQ(game->gameState, 2);
        EXPECT_TRUE(device->getCursorControl()->isVisible());
        EXPECT_NE(imageAt(250, 240), nullptr);
        // The HUD's two texts, the picture and the dark panel under it.
        EXPECT_EQ(guiElementCount(), 4u);
        // By 2001 after the last frame the menu is back without any input. The element count must
        // equal the one before the first game, so a leftover from any round shows up here.
        frame(t + 2033);
        ASSERT_EQ(game->gameState, 0);
        EXPECT_EQ(imageAt(250, 240), nullptr);
        EXPECT_EQ(guiElementCount(), menu);
    }
}

// Corners and edges are paired with points one pixel beyond: 720 closes and 721 does not, 416
// closes and 415 does not. The last click is far from both picture and buttons.
INSTANTIATE_TEST_SUITE_P(Screens, ControlsPictureClick,
                         ::testing::Values(Click{416, 206, true}, Click{720, 546, true},
                                           Click{560, 380, true}, Click{415, 380, false},
                                           Click{720, 380, true}, Click{560, 546, true},
                                           Click{721, 380, false}, Click{560, 205, false},
                                           Click{560, 547, false}, Click{60, 560, false}),
                         [](const ::testing::TestParamInfo<Click> &test) {
                             // Test names may hold only letters, digits and underscores, so a
                             // negative coordinate would not work here.
                             return "At" + std::to_string(test.param.x) + "_" + std::to_string(test.param.y);
                         });

// A controls click in the frame a game starts puts the picture over the game
// (unless the menu had it up already, when the start takes it down); either
// way the menu that comes back is clean, and so is every later game.
class ControlsClickAsAGameStarts : public Screens, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ControlsClickAsAGameStarts, PictureOverTheGameGoesWhenTheMenuReturns)
{
    const bool shownInMenu = GetParam();
    startGame();
    frame(16);
    const std::size_t menu = guiElementCount();
    if (shownInMenu) {
        clickButton(controlsButtonId);
        frame(32);
    }
    // No frame may come between these two clicks, as the case is about both arriving in the same
    // one.
    clickButton(newGameButtonId);
    clickButton(controlsButtonId);
    frame(48);
    ASSERT_EQ(game->gameState, 1);
    EXPECT_EQ(imageAt(416, 206) != nullptr, !shownInMenu);
    keyDown(irr::KEY_KEY_Q);
    frame(64);
    keyUp(irr::KEY_KEY_Q);
    frame(80);
    ASSERT_EQ(game->gameState, 2);
    frame(3000);
    ASSERT_EQ(game->gameState, 0);
    EXPECT_EQ(imageAt(416, 206), nullptr);
    EXPECT_EQ(guiElementCount(), menu);
    clickButton(controlsButtonId);
    frame(3016);
    EXPECT_NE(imageAt(416, 206), nullptr);
    keyDown(irr::KEY_KEY_N);
    frame(3032);
    keyUp(irr::KEY_KEY_N);
    EXPECT_EQ(imageAt(416, 206), nullptr);
    EXPECT_EQ(guiElementCount(), 2u) << "only the HUD texts while playing";
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlsClickAsAGameStarts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &test) {
                             return test.param ? "PictureUpInTheMenu" : "NoPictureInTheMenu";
                         });

// The menu must come up and its new game button must still lead to play when startGame is given
// false.
TEST_F(Screens, MissingPicturesLeaveWorkingButtons)
{
    startGame(false);
    frame(16);
    ASSERT_TRUE(menuUp());
    clickButton(newGameButtonId);
    frame(32);
    EXPECT_EQ(game->gameState, 1);
}
