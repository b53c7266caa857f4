#pragma once

#include <irrlicht.h>

#include <string>

// The line at the top of the window over a table's entry watched again,
// naming whose game it is.
class ReplayLabel
{
  public:
    void show(const std::string &name, irr::s32 screenWidth, irr::f32 scale);
    void remove();
    // Set exactly while it is up.
    irr::gui::IGUIStaticText *text() const { return text_; }

  private:
    irr::gui::IGUIStaticText *text_ = nullptr;
};
