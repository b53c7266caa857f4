#pragma once

#include <irrlicht.h>

// A box of translucent colour drawn over what lies behind it: the dark
// panel under the game-over screen, the dimming of a paused game. It takes
// no mouse input, so clicks go on to what they would reach without it.
class Shade : public irr::gui::IGUIElement
{
  public:
    Shade(irr::gui::IGUIEnvironment *environment, const irr::core::rect<irr::s32> &box,
          irr::video::SColor colour);

    void draw() override;
    bool isPointInside(const irr::core::position2d<irr::s32> &) const override { return false; }

    irr::video::SColor colour() const { return colour_; }

  private:
    irr::video::SColor colour_;
};

// Adds a shade to the environment's root, which holds it from then on.
Shade *addShade(irr::gui::IGUIEnvironment *environment, const irr::core::rect<irr::s32> &box,
                irr::video::SColor colour);
