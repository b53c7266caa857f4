/*
 * Holds the button tables of the title and pause menus and keeps the engine's buttons for one such
 * table. make() fills buttons_ in the table's order, so index i means the same button in buttons_
 * and rows_, and place(), dress() and button() rely on that. The GUI environment owns the
 * elements; the pointers here hold no reference and are good only while the environment keeps
 * them.
 */
#include "ui/menu_buttons.h"

#include "assets/manifest.h"
#include "shell/globals.h"
#include "ui/layout.h"
#include "ui/menu_ids.h"
#include "ui/pictures.h"

const std::array<MenuButton, 5> titleMenuButtons{{
    // The modes' buttons: their start keys are their modes' own (game/modes.h).
    {newGameButtonId, asset::newGameButton, layout::newGameButton, noKey},
    {stormButtonId, asset::stormButton, layout::stormButton, noKey},
    {controlsButtonId, asset::controlsButton, layout::controlsButton, noKey},
    {quitButtonId, asset::quitButton, layout::quitButton, noKey},
    {optionsButtonId, asset::optionsButton, layout::optionsButton, irr::KEY_KEY_O},
}};

const std::array<MenuButton, 3> pauseMenuButtons{{
    {resumeButtonId, asset::resumeButton, layout::resumeButton, noKey},
    {pauseOptionsButtonId, asset::optionsButton, layout::pauseOptionsButton, noKey},
    {quitToMenuButtonId, asset::quitToMenuButton, layout::quitToMenuButton, noKey},
}};

void MenuButtons::make(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    // Forgets the old pointers only; taking elements off the screen is the work of remove().
    buttons_.clear();
    for (std::size_t i = 0; i < count_; ++i)
        buttons_.push_back(
            env->addButton(rows_[i].place(w, h, scale), nullptr, rows_[i].id, nullptr, nullptr));
    dress(scale);
}

void MenuButtons::place(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    // Runs over buttons_, not count_, so that nothing happens while the menu is down.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setRelativePosition(rows_[i].place(w, h, scale));
}

void MenuButtons::dress(irr::f32 scale)
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        pictures::dress(buttons_[i], rows_[i].picture, scale);
}

void MenuButtons::setVisible(bool visible)
{
    for (irr::gui::IGUIButton *button : buttons_)
        button->setVisible(visible);
}

void MenuButtons::remove()
{
    for (irr::gui::IGUIButton *button : buttons_)
        button->remove();
    // The engine may free an element once it is removed, so the pointers must go too. up() is then
    // false and a second remove() does nothing.
    buttons_.clear();
}

irr::gui::IGUIButton *MenuButtons::button(irr::s32 id) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (rows_[i].id == id)
            return buttons_[i];
    // Also the answer for an id of the table while its buttons are down, so callers must expect
    // null.
    return nullptr;
}

std::vector<irr::gui::IGUIElement *> MenuButtons::items() const
{
    return {buttons_.begin(), buttons_.end()};
}

std::vector<irr::core::rect<irr::s32>> MenuButtons::boxes() const
{
    std::vector<irr::core::rect<irr::s32>> at;
    for (irr::gui::IGUIButton *button : buttons_)
        at.push_back(button->getAbsolutePosition());
    return at;
}
