/*
 * Builds the score and the spare ships' number as two GUI texts and hangs their pictures on them
 * as children. The pictures start hidden at the corner; showPictures turns them on and puts them
 * in place once the numbers are written. It remembers the digits' width it last placed for, and
 * place clears that memory after moving the texts. A change of scale needs both rescale, for the
 * pictures' sizes, and place, for their positions.
 */
#include "ui/Hud.h"

#include "assets/manifest.h"
#include "shell/globals.h"
#include "ui/layout.h"
#include "ui/pictures.h"

#include <utility>

namespace
{

irr::gui::IGUIStaticText *addNumber(const irr::core::rect<irr::s32> &box, irr::gui::EGUI_ALIGNMENT across)
{
    // The leading space marks a number not yet written: showPictures tests the score's first
    // character and leaves the pictures hidden while it is a space.
    irr::gui::IGUIStaticText *text = env->addStaticText(L"  ", box, true, true, nullptr, -1, false);
    text->setOverrideColor(irr::video::SColor(255, 255, 255, 255));
    text->setTextAlignment(across, irr::gui::EGUIA_UPPERLEFT);
    text->setDrawBorder(false);
    return text;
}

// Places a child at a window position, whatever its parent's place.
void moveChildTo(irr::gui::IGUIElement *element, irr::core::position2d<irr::s32> place)
{
    const irr::gui::IGUIElement *parent = element->getParent();
    // A relative position counts from the parent's corner, so that corner is taken off: window
    // place (650, 12) under a parent at (700, 10) becomes (-50, 2).
    element->setRelativePosition(parent ? place - parent->getAbsolutePosition().UpperLeftCorner : place);
}

} // namespace

Hud::Hud(irr::s32 w, irr::f32 scale, std::vector<const char *> modeLabels)
    : width_(w), scale_(scale), modeLabelPictures_(std::move(modeLabels))
{
    scoreText_ = addNumber(layout::scoreText(w, scale), irr::gui::EGUIA_LOWERRIGHT);
    livesText_ = addNumber(layout::livesText(scale), irr::gui::EGUIA_UPPERLEFT);
    const irr::core::position2d<irr::s32> corner(0, 0);
    livesIcon_ = pictures::add(asset::hudShip, corner, scale, livesText_);
    scoreLabel_ = pictures::add(asset::hudScoreLabel, corner, scale, scoreText_);
    for (const char *picture : modeLabelPictures_)
        modeLabels_.push_back(pictures::add(picture, corner, scale, scoreText_));
    livesIcon_->setNotClipped(true);
    livesIcon_->setVisible(false);
    scoreLabel_->setNotClipped(true);
    scoreLabel_->setVisible(false);
    for (irr::gui::IGUIImage *label : modeLabels_) {
        label->setNotClipped(true);
        label->setVisible(false);
    }
}

void Hud::showPictures(std::size_t mode)
{
    // Before the first game the numbers are blank, and so stay their pictures.
    if (scoreText_->getText()[0] == L' ')
        return;
    livesIcon_->setVisible(true);
    scoreLabel_->setVisible(true);
    // Done before the width check below, so a change of mode shows even when the score is as wide
    // as before.
    for (std::size_t m = 0; m < modeLabels_.size(); ++m)
        modeLabels_[m]->setVisible(m == mode);
    irr::gui::IGUIFont *font = env->getSkin()->getFont();
    const irr::s32 digits = font ? static_cast<irr::s32>(font->getDimension(scoreText_->getText()).Width) : 0;
    if (digits == labelPlacedFor_)
        return;
    labelPlacedFor_ = digits;
    moveChildTo(livesIcon_, layout::livesIcon(livesIcon_->getRelativePosition().getWidth(), scale_));
    moveChildTo(scoreLabel_,
                layout::scoreLabel(width_, digits, scoreLabel_->getRelativePosition().getWidth(), scale_));
    for (irr::gui::IGUIImage *label : modeLabels_)
        moveChildTo(label, layout::modeLabel(width_, label->getRelativePosition().getWidth(),
                                             label->getRelativePosition().getHeight(), scale_));
}

void Hud::place(irr::s32 w, irr::f32 scale)
{
    width_ = w;
    scale_ = scale;
    scoreText_->setRelativePosition(layout::scoreText(w, scale));
    livesText_->setRelativePosition(layout::livesText(scale));
    // No text measures -1, so the next showPictures places the pictures again even for digits of
    // the same width.
    labelPlacedFor_ = -1;
}

void Hud::rescale(irr::f32 scale)
{
    scale_ = scale;
    pictures::rescale(livesIcon_, asset::hudShip, scale);
    pictures::rescale(scoreLabel_, asset::hudScoreLabel, scale);
    for (std::size_t m = 0; m < modeLabels_.size(); ++m)
        pictures::rescale(modeLabels_[m], modeLabelPictures_[m], scale);
}
