/*
 * Shows one centred line of text near the window's top, in place of the line shown before it.
 */
#include "ui/ReplayLabel.h"

#include "shell/globals.h"

void ReplayLabel::show(const std::string &name, irr::s32 screenWidth, irr::f32 scale)
{
    remove();
    const std::wstring text = L"REPLAY   " + std::wstring(name.begin(), name.end());
    // At a scale of 1.5 the line is 36 pixels high, in a box from 18 to 54.
    const irr::s32 lineHeight = static_cast<irr::s32>(24 * scale);
    text_ = env->addStaticText(
        text.c_str(), irr::core::rect<irr::s32>(0, lineHeight / 2, screenWidth, lineHeight / 2 + lineHeight),
        false, false, nullptr, -1, false);
    text_->setOverrideColor(irr::video::SColor(255, 255, 220, 80));
    text_->setTextAlignment(irr::gui::EGUIA_CENTER, irr::gui::EGUIA_UPPERLEFT);
}

void ReplayLabel::remove()
{
    if (text_) {
        text_->remove();
        text_ = nullptr;
    }
}
