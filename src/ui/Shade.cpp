/*
 * Fills its box with one colour, clipped to its parent, then draws its children over it.
 */
#include "ui/Shade.h"

Shade::Shade(irr::gui::IGUIEnvironment *environment, const irr::core::rect<irr::s32> &box,
             irr::video::SColor colour)
    : IGUIElement(irr::gui::EGUIET_ELEMENT, environment, environment->getRootGUIElement(), -1, box),
      colour_(colour)
{
    setTabStop(false);
}

void Shade::draw()
{
    if (!IsVisible)
        return;
    Environment->getVideoDriver()->draw2DRectangle(colour_, AbsoluteRect, &AbsoluteClippingRect);
    IGUIElement::draw();
}

Shade *addShade(irr::gui::IGUIEnvironment *environment, const irr::core::rect<irr::s32> &box,
                irr::video::SColor colour)
{
    Shade *shade = new Shade(environment, box, colour);
    // The root took its own reference on construction, so this gives up the one from new; the
    // pointer returned is not the caller's to drop.
    shade->drop();
    return shade;
}
