#pragma once

#include "ui/MenuFocus.h"
#include "ui/menu_buttons.h"

#include <irrlicht.h>

#include <string>
#include <vector>

// The title menu: the title picture over the buttons of titleMenuButtons,
// and the keyboard's mark, which goes down the buttons and on down the
// items that follow them (the table's rows).
class TitleMenu
{
  public:
    TitleMenu(irr::s32 w, irr::s32 h, irr::f32 scale);
    TitleMenu(const TitleMenu &) = delete;
    TitleMenu &operator=(const TitleMenu &) = delete;

    // The mark's items: the buttons, then these.
    void markItems(const std::vector<irr::gui::IGUIElement *> &after, bool shown);
    // Where a window of another size puts them, at its scale.
    void place(irr::s32 w, irr::s32 h, irr::f32 scale);
    // The pictures for another interface scale (their places come after).
    void rescale(irr::f32 scale);
    void setVisible(bool visible);
    // Off the screen: nothing of it is drawn again. The engine's elements
    // are left alone by the destructor, which may run after the engine is gone.
    void remove();

    // One line near the window's bottom, in place of the one there before;
    // it goes with the menu, or with clearNote.
    void showNote(const std::wstring &text, irr::s32 w, irr::s32 h);
    void clearNote();
    irr::gui::IGUIStaticText *note() const { return note_; }

    irr::gui::IGUIImage *title() const { return title_; }
    irr::gui::IGUIButton *button(irr::s32 id) const { return buttons_.button(id); }
    // The title's and the buttons' boxes, for what must keep clear of them.
    irr::core::rect<irr::s32> titleBox() const;
    std::vector<irr::core::rect<irr::s32>> buttonBoxes() const { return buttons_.boxes(); }

    MenuFocus focus;

  private:
    irr::f32 scale_;
    irr::gui::IGUIImage *title_ = nullptr;
    irr::gui::IGUIStaticText *note_ = nullptr;
    MenuButtons buttons_{titleMenuButtons};
};
