/*
 * Holds one picture of the screen's controls, where a null pointer means that it is down, so
 * showing it twice adds no second one.
 */
#include "ui/ControlsPicture.h"

#include "assets/manifest.h"
#include "ui/layout.h"
#include "ui/pictures.h"

void ControlsPicture::show(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    if (!image_)
        image_ = pictures::add(asset::controlsPicture, layout::controls(w, h, scale), scale);
}

void ControlsPicture::hide()
{
    // remove() detaches the element from its parent, which releases it; the pointer is cleared so
    // that a later show() makes a new one.
    if (image_)
        image_->remove();
    image_ = nullptr;
}

void ControlsPicture::place(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    if (image_)
        image_->setRelativePosition(layout::controls(w, h, scale));
}

void ControlsPicture::rescale(irr::f32 scale)
{
    pictures::rescale(image_, asset::controlsPicture, scale);
}

void ControlsPicture::setVisible(bool visible)
{
    if (image_)
        image_->setVisible(visible);
}

bool ControlsPicture::contains(irr::s32 x, irr::s32 y) const
{
    return image_ && image_->getAbsolutePosition().isPointInside({x, y});
}
