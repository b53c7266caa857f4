#pragma once

#include <irrlicht.h>

#include <vector>

// The keyboard's and the gamepad's place in a screen: a column of items,
// one of them marked by a frame around it. Up and Down move the mark; the
// other menu keys are handed back for the screen to act on.
class MenuFocus
{
  public:
    // Moved: the mark went to another item.
    enum class Key { None, Moved, Choose, Less, More, Escape, PadBack };

    MenuFocus() = default;
    ~MenuFocus();
    MenuFocus(const MenuFocus &) = delete;
    MenuFocus &operator=(const MenuFocus &) = delete;

    // The items from top to bottom; the mark goes to the first. Unless
    // shown, the mark stays hidden until the first menu key.
    void reset(const std::vector<irr::gui::IGUIElement *> &items, irr::f32 scale, bool shown);
    // The frame for another interface scale, round the same item.
    void rescale(irr::f32 scale);
    // Before the items leave the screen.
    void clear();
    void setVisible(bool visible);
    // One key press: Up and Down move the mark, wrapping round.
    Key press(irr::EKEY_CODE key);
    void focusOn(irr::s32 id);

    irr::gui::IGUIElement *current() const;
    irr::s32 currentId() const;
    bool empty() const { return items_.empty(); }
    // The frame is up and drawn round the current item.
    bool markShown() const;

  private:
    std::vector<irr::gui::IGUIElement *> items_;
    std::size_t at_ = 0;
    bool shown_ = false;
    class Frame;
    Frame *frame_ = nullptr;
};
