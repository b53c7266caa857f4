/*
 * Puts up the shade, picture, buttons and focus together and takes them down together. The
 * destructor does the removing, unless abandon has nulled the pointers first. place moves the
 * elements and rescale changes their pictures, so a new window size that brings a new scale needs
 * both calls.
 */
#include "ui/PauseScreen.h"

#include "assets/manifest.h"
#include "shell/globals.h"
#include "ui/Shade.h"
#include "ui/layout.h"
#include "ui/pictures.h"

namespace
{
const irr::video::SColor dimming(150, 0, 0, 0);
} // namespace

PauseScreen::PauseScreen(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    // The game stays in sight behind the menu, dimmed so that the menu reads.
    shade = addShade(env, irr::core::rect<irr::s32>(0, 0, w, h), dimming);
    picture = pictures::add(asset::pausedPicture, layout::paused(w, h, scale), scale);
    buttons.make(w, h, scale);
    focus.reset(buttons.items(), scale, true);
}

PauseScreen::~PauseScreen()
{
    // abandon nulls shade, which here stands for the whole set: with the GUI gone, none of the
    // other elements may be touched either.
    if (!shade)
        return;
    focus.clear();
    buttons.remove();
    picture->remove();
    shade->remove();
}

void PauseScreen::abandon()
{
    shade = nullptr;
    picture = nullptr;
}

void PauseScreen::showMenu(bool shown)
{
    picture->setVisible(shown);
    buttons.setVisible(shown);
    focus.setVisible(shown);
}

void PauseScreen::place(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    picture->setRelativePosition(layout::paused(w, h, scale));
    shade->setRelativePosition(irr::core::rect<irr::s32>(0, 0, w, h));
    buttons.place(w, h, scale);
}

void PauseScreen::rescale(irr::f32 scale)
{
    pictures::rescale(picture, asset::pausedPicture, scale);
    buttons.dress(scale);
    focus.rescale(scale);
}

bool PauseScreen::onButtons(irr::core::position2d<irr::s32> at) const
{
    for (const irr::core::rect<irr::s32> &box : buttons.boxes())
        if (box.isPointInside(at))
            return true;
    return false;
}

bool PauseScreen::changesPicture(const MyEventReceiver &input, bool clicked)
{
    bool changed = input.clickedCount > 0 || clicked || input.leftButtonDown || pressHeld;
    for (unsigned i = 0; i < input.typedCount; ++i) {
        const irr::EKEY_CODE key = input.typed[i].key;
        changed = changed || MyEventReceiver::isMenuKey(key) || key == MyEventReceiver::padBackKey ||
                  key == irr::KEY_ESCAPE;
    }
    // Stored after it was read, so the frame of the release still counts: with no other input,
    // down, down, up, up gives true, true, true, false. A second call in the frame of the release
    // would miss it.
    pressHeld = input.leftButtonDown;
    return changed;
}
