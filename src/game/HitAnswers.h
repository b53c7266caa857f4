#pragma once

#include "ui/RisingPoints.h"

#include <irrlicht.h>

// How the game answers the player's hits and losses (the figures are in
// feedback.h): a destroyed rock's points where it died, and after a loss
// the view's shake and the HUD's ship count blinking.
class HitAnswers
{
  public:
    // at: where the rock died, in the world.
    void showPoints(const irr::core::vector3df &at, irr::s32 points, irr::u32 now, irr::f32 scale);
    // A ship lost at now.
    void answerLoss(irr::u32 now);
    // Runs them on to now: screenHeight and scale measure the shake's
    // pixels; livesText is the ship count that blinks.
    void update(irr::u32 now, irr::s32 screenHeight, irr::f32 scale, irr::gui::IGUIStaticText *livesText);
    // The numbers up now taken away (a new window size would misplace them).
    void clearPoints() { points_.clear(); }

    bool shaking() const { return shaking_; }
    const RisingPoints &points() const { return points_; }

  private:
    irr::core::vector3df shakeOffset(irr::u32 since, irr::s32 screenHeight, irr::f32 scale) const;

    RisingPoints points_;
    bool shaking_ = false;
    irr::u32 shakeStart_ = 0;
    // The view as the shake found it, given back exactly when it ends.
    irr::core::vector3df cameraPosition_;
    irr::core::vector3df cameraTarget_;
    bool blinking_ = false;
    irr::u32 blinkStart_ = 0;
};
