#pragma once

#include <irrlicht.h>

#include <array>
#include <cstddef>
#include <vector>

// A screen's picture button: its id (menu_ids.h), its picture, where it
// goes in a window of w x h pixels at the interface's scale, and the key
// that does in that screen what a click on it does.
struct MenuButton {
    irr::s32 id;
    const char *picture;
    irr::core::rect<irr::s32> (*place)(irr::s32 w, irr::s32 h, irr::f32 scale);
    irr::EKEY_CODE key;
};

// No key of its own: Up, Down and Enter reach it as any other.
inline constexpr irr::EKEY_CODE noKey = irr::KEY_KEY_CODES_COUNT;

// The title menu's buttons, in the order the keyboard's mark goes down them.
extern const std::array<MenuButton, 5> titleMenuButtons;
// The pause menu's, top to bottom.
extern const std::array<MenuButton, 3> pauseMenuButtons;

// The key of the button with that id in a table; noKey where it has none.
template <std::size_t n> irr::EKEY_CODE keyOf(const std::array<MenuButton, n> &table, irr::s32 id)
{
    for (const MenuButton &button : table)
        if (button.id == id)
            return button.key;
    return noKey;
}

// One table's buttons while they are up: made, placed, dressed and taken
// down together, in the table's order. Clicks reach the receiver as the
// engine's button events, by the buttons' ids.
class MenuButtons
{
  public:
    template <std::size_t n>
    explicit MenuButtons(const std::array<MenuButton, n> &table) : rows_(table.data()), count_(n)
    {
    }

    void make(irr::s32 w, irr::s32 h, irr::f32 scale);
    // Where a window of another size puts them.
    void place(irr::s32 w, irr::s32 h, irr::f32 scale);
    // Their pictures for another interface scale (their places come after).
    void dress(irr::f32 scale);
    void setVisible(bool visible);
    // Off the screen; made again by the next make.
    void remove();

    bool up() const { return !buttons_.empty(); }
    // The button of that id while it is up, else none.
    irr::gui::IGUIButton *button(irr::s32 id) const;
    // The buttons in the table's order, for a screen's keyboard mark.
    std::vector<irr::gui::IGUIElement *> items() const;
    // Where they are drawn, in the table's order.
    std::vector<irr::core::rect<irr::s32>> boxes() const;

  private:
    const MenuButton *rows_;
    std::size_t count_;
    std::vector<irr::gui::IGUIButton *> buttons_;
};
