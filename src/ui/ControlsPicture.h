#pragma once

#include <irrlicht.h>

// The picture that explains the controls, put up over the title menu and
// taken down by the controller.
class ControlsPicture
{
  public:
    // Nothing where it is up already.
    void show(irr::s32 w, irr::s32 h, irr::f32 scale);
    void hide();
    bool up() const { return image_ != nullptr; }
    // Set exactly while it is up.
    irr::gui::IGUIImage *image() const { return image_; }

    // Where a window of another size puts it, at its scale.
    void place(irr::s32 w, irr::s32 h, irr::f32 scale);
    // The picture for another interface scale (its place comes after).
    void rescale(irr::f32 scale);
    void setVisible(bool visible);
    // Whether a click at (x, y) falls on it: the engine's own rule, as for
    // buttons, right and bottom edges included.
    bool contains(irr::s32 x, irr::s32 y) const;

  private:
    irr::gui::IGUIImage *image_ = nullptr;
};
