#pragma once

#include <irrlicht.h>

// The skin's font for the interface's scale: the sheet painted for its step,
// or the one the skin had at the start where that one is missing.
class ScaledFont
{
  public:
    // Puts the font for the scale in the skin.
    void use(irr::f32 scale);

  private:
    // The font the skin had at the start, for scale 1.
    irr::gui::IGUIFont *base_ = nullptr;
};
