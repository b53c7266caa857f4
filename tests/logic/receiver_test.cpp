/*
 * Feeds single events to a MyEventReceiver and checks the state it keeps for the game: requests
 * from buttons, keys held, pointer position and left button. No game and no frames are involved; a
 * test builds an event, passes it to OnEvent and reads the fields. OnEvent's result matters too:
 * true for a button click it answers itself, false for the other events checked here.
 */
#include "harness.h"

// The receiver is a member and the device is dropped in TearDown, so the receiver outlives the
// device that was given its address.
class Receiver : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_NE(createNullDevice(&input), nullptr); }
    void TearDown() override { device->drop(); }

    // Adds a real button, since the receiver tells buttons apart by the id of the event's caller.
    // The event is only built here; the test passes it on.
    irr::SEvent click(irr::s32 id, irr::gui::EGUI_EVENT_TYPE type = irr::gui::EGET_BUTTON_CLICKED)
    {
        return guiEvent(env->addButton(irr::core::rect<irr::s32>(0, 0, 10, 10), nullptr, id), type);
    }

    MyEventReceiver input;
};

TEST_F(Receiver, StartsWithNothingHeld)
{
    EXPECT_FALSE(input.controlsRequested);
    EXPECT_FALSE(input.newGameRequested);
    EXPECT_EQ(input.mouseX, 0);
    EXPECT_EQ(input.mouseY, 0);
    EXPECT_FALSE(input.leftButtonDown);
    for (unsigned k = 0; k < MyEventReceiver::keyCount; ++k)
        EXPECT_FALSE(input.IsKeyDown(static_cast<irr::EKEY_CODE>(k)));
}

TEST_F(Receiver, ButtonsRaiseTheirRequestsAndOthersClearThem)
{
    EXPECT_TRUE(input.OnEvent(click(newGameButtonId)));
    EXPECT_TRUE(input.newGameRequested);
    EXPECT_TRUE(input.OnEvent(click(controlsButtonId)));
    EXPECT_TRUE(input.controlsRequested);

    // Hovering is no click: it is left unanswered and both requests stay as they were.
    EXPECT_FALSE(input.OnEvent(click(controlsButtonId, irr::gui::EGET_ELEMENT_HOVERED)));
    EXPECT_TRUE(input.newGameRequested);

    EXPECT_FALSE(input.OnEvent(click(104)));
    EXPECT_FALSE(input.newGameRequested);
    EXPECT_FALSE(input.controlsRequested);
}

// Storm's, as every button it does not answer itself, reaches the
// controller among the clicks.
TEST_F(Receiver, StormButtonClearsTheOtherRequests)
{
    input.OnEvent(click(newGameButtonId));
    input.OnEvent(click(controlsButtonId));
    input.OnEvent(click(stormButtonId));
    // buttonRequested goes by the last click alone, so the earlier new game click no longer
    // counts.
    EXPECT_TRUE(input.buttonRequested(stormButtonId));
    EXPECT_FALSE(input.buttonRequested(newGameButtonId));
    EXPECT_FALSE(input.newGameRequested);
    EXPECT_FALSE(input.controlsRequested);
}

TEST_F(Receiver, QuitButtonClosesTheDevice)
{
    EXPECT_TRUE(input.OnEvent(click(quitButtonId)));
    // In Irrlicht run() returns false once the device has been told to close.
    EXPECT_FALSE(device->run());
}

TEST_F(Receiver, KeysAreLevelStates)
{
    EXPECT_FALSE(input.OnEvent(keyEvent(irr::KEY_KEY_Z, true)));
    EXPECT_TRUE(input.IsKeyDown(irr::KEY_KEY_Z));
    input.OnEvent(keyEvent(irr::KEY_KEY_Z, true)); // auto-repeat
    EXPECT_TRUE(input.IsKeyDown(irr::KEY_KEY_Z));
    input.OnEvent(keyEvent(irr::KEY_KEY_Z, false));
    EXPECT_FALSE(input.IsKeyDown(irr::KEY_KEY_Z));

    // A code past the table is ignored rather than written out of bounds.
    input.OnEvent(keyEvent(static_cast<irr::EKEY_CODE>(255), true));
    input.OnEvent(keyEvent(static_cast<irr::EKEY_CODE>(300), true));
    // Reading past the table must answer false too, not only writing be ignored.
    EXPECT_FALSE(input.IsKeyDown(static_cast<irr::EKEY_CODE>(255)));
    EXPECT_FALSE(input.IsKeyDown(irr::KEY_KEY_Z));
}

TEST_F(Receiver, MouseMovesOnlyWithMovementAndOnlyTheLeftButtonCounts)
{
    EXPECT_FALSE(input.OnEvent(mouseEvent(irr::EMIE_MOUSE_MOVED, 120, 45)));
    EXPECT_EQ(input.mouseX, 120);
    EXPECT_EQ(input.mouseY, 45);

    input.OnEvent(mouseEvent(irr::EMIE_LMOUSE_PRESSED_DOWN, 500, 500));
    EXPECT_TRUE(input.leftButtonDown);
    // A press carries a position of its own, 500 here, but only a move event may change the stored
    // one.
    EXPECT_EQ(input.mouseX, 120);
    for (auto other : {irr::EMIE_RMOUSE_PRESSED_DOWN, irr::EMIE_MMOUSE_PRESSED_DOWN, irr::EMIE_MOUSE_WHEEL,
                       irr::EMIE_RMOUSE_LEFT_UP})
        input.OnEvent(mouseEvent(other, 7, 7));
    EXPECT_TRUE(input.leftButtonDown);
    EXPECT_EQ(input.mouseY, 45);
    input.OnEvent(mouseEvent(irr::EMIE_LMOUSE_LEFT_UP));
    EXPECT_FALSE(input.leftButtonDown);
}
