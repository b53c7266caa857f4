#pragma once

#include <irrlicht.h>

#include <cstddef>
#include <vector>

// What play shows over the field: the score at the top right, its label
// left of its digits and the mode's name under them; the spare ships at the
// top left, the ship's picture left of their number. The two numbers are up
// in every state, blank until the first game; the pictures show with them.
class Hud
{
  public:
    // modeLabels: one picture per mode, in the modes' order.
    Hud(irr::s32 w, irr::f32 scale, std::vector<const char *> modeLabels);
    Hud(const Hud &) = delete;
    Hud &operator=(const Hud &) = delete;

    irr::gui::IGUIStaticText *scoreText() const { return scoreText_; }
    irr::gui::IGUIStaticText *livesText() const { return livesText_; }
    irr::gui::IGUIImage *livesIcon() const { return livesIcon_; }
    irr::gui::IGUIImage *scoreLabel() const { return scoreLabel_; }
    // By the modes' order.
    const std::vector<irr::gui::IGUIImage *> &modeLabels() const { return modeLabels_; }

    // After the numbers were written: the pictures up, with the mode's
    // label, and the score's label kept just left of its digits.
    void showPictures(std::size_t mode);
    // Where a window of another width puts the numbers, at its scale; the
    // pictures follow at the next showPictures.
    void place(irr::s32 w, irr::f32 scale);
    // The pictures for another interface scale (their places come after).
    void rescale(irr::f32 scale);

  private:
    irr::s32 width_;
    irr::f32 scale_;
    irr::gui::IGUIStaticText *scoreText_ = nullptr;
    irr::gui::IGUIStaticText *livesText_ = nullptr;
    // Children of the numbers' texts, outside their boxes and so unclipped.
    irr::gui::IGUIImage *livesIcon_ = nullptr;
    irr::gui::IGUIImage *scoreLabel_ = nullptr;
    std::vector<const char *> modeLabelPictures_;
    std::vector<irr::gui::IGUIImage *> modeLabels_;
    // The score's width in pixels the label was placed for.
    irr::s32 labelPlacedFor_ = -1;
};
