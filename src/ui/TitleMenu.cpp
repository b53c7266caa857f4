/*
 * Places, rescales, hides and removes the title picture and its buttons, with a focus that gets
 * its items only in markItems, after construction. The note has its own calls, and remove takes it
 * down as well.
 */
#include "ui/TitleMenu.h"

#include "assets/manifest.h"
#include "shell/globals.h"
#include "ui/layout.h"
#include "ui/pictures.h"

TitleMenu::TitleMenu(irr::s32 w, irr::s32 h, irr::f32 scale) : scale_(scale)
{
    title_ = pictures::add(asset::title, layout::title(w, h, scale), scale);
    buttons_.make(w, h, scale);
}

void TitleMenu::markItems(const std::vector<irr::gui::IGUIElement *> &after, bool shown)
{
    std::vector<irr::gui::IGUIElement *> items = buttons_.items();
    items.insert(items.end(), after.begin(), after.end());
    focus.reset(items, scale_, shown);
}

void TitleMenu::place(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    // Kept for markItems and showNote, which are given no scale of their own.
    scale_ = scale;
    if (title_)
        title_->setRelativePosition(layout::title(w, h, scale));
    buttons_.place(w, h, scale);
}

void TitleMenu::rescale(irr::f32 scale)
{
    scale_ = scale;
    pictures::rescale(title_, asset::title, scale);
    buttons_.dress(scale);
    focus.rescale(scale);
}

void TitleMenu::setVisible(bool visible)
{
    if (title_)
        title_->setVisible(visible);
    buttons_.setVisible(visible);
    focus.setVisible(visible);
}

void TitleMenu::showNote(const std::wstring &text, irr::s32 w, irr::s32 h)
{
    clearNote();
    const irr::s32 lineHeight = static_cast<irr::s32>(24 * scale_);
    // At a scale of 1 in a window 480 high the note lies from 432 to 456, one line clear of the
    // bottom.
    note_ =
        env->addStaticText(text.c_str(), irr::core::rect<irr::s32>(0, h - 2 * lineHeight, w, h - lineHeight),
                           false, false, nullptr, -1, false);
    note_->setOverrideColor(irr::video::SColor(255, 255, 200, 120));
    note_->setTextAlignment(irr::gui::EGUIA_CENTER, irr::gui::EGUIA_UPPERLEFT);
}

void TitleMenu::clearNote()
{
    if (note_)
        note_->remove();
    note_ = nullptr;
}

void TitleMenu::remove()
{
    // The focus has the buttons among its items, so it is cleared while they still exist.
    focus.clear();
    if (title_)
        title_->remove();
    title_ = nullptr;
    buttons_.remove();
    clearNote();
}

irr::core::rect<irr::s32> TitleMenu::titleBox() const
{
    // Without a title the box is empty, and ScoreBoard leaves a title of no area out of what it
    // keeps clear.
    return title_ ? title_->getAbsolutePosition() : irr::core::rect<irr::s32>();
}
