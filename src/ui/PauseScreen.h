#pragma once

#include "shell/MyEventReceiver.h"
#include "ui/MenuFocus.h"
#include "ui/menu_buttons.h"

#include <irrlicht.h>

class Shade;

// A paused game's screen: the game behind it dimmed, the pause's picture
// and under it its menu (pauseMenuButtons), up exactly while the game is
// paused.
class PauseScreen
{
  public:
    PauseScreen(irr::s32 screenWidth, irr::s32 screenHeight, irr::f32 scale);
    ~PauseScreen();
    PauseScreen(const PauseScreen &) = delete;
    PauseScreen &operator=(const PauseScreen &) = delete;
    // The GUI went with the device: the elements are gone, nothing is removed.
    void abandon();

    // The picture and the menu, hidden while the options screen takes their
    // place; the dimming stays.
    void showMenu(bool shown);
    // Laid out again for a new window size, and drawn in the pictures of a new scale.
    void place(irr::s32 screenWidth, irr::s32 screenHeight, irr::f32 scale);
    void rescale(irr::f32 scale);
    // Whether a point of the window lies on one of the menu's buttons (their
    // right and bottom edges too).
    bool onButtons(irr::core::position2d<irr::s32> at) const;
    // Whether this frame's input changes what the pause shows (over it, the
    // options screen too): the menus' keys, the pad and the mouse's button
    // (a slider dragged, a button pressed), and the release that ends a
    // press. Other keys and a mouse only moved change nothing there.
    bool changesPicture(const MyEventReceiver &input, bool clicked);

    Shade *shade = nullptr;
    irr::gui::IGUIImage *picture = nullptr;
    MenuButtons buttons{pauseMenuButtons};
    MenuFocus focus;
    // The mouse's button was down in the last frame.
    bool pressHeld = false;
};
