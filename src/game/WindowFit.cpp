/*
 * Remembers the layout's size and the pointer's size separately, since they can differ. takeSize
 * and measurePointerIn each compare, store and answer true on a change, so asking again with the
 * same size gives false.
 */
#include "game/WindowFit.h"

#include "ui/layout.h"

namespace
{

irr::f32 scaleFor(irr::core::dimension2d<irr::u32> size)
{
    return layout::scale(static_cast<irr::s32>(size.Width), static_cast<irr::s32>(size.Height));
}

} // namespace

WindowFit::WindowFit(irr::core::dimension2d<irr::u32> size, irr::s32 w, irr::s32 h)
    : laidOutFor_(size), scale_(scaleFor(size)), pointerWidth_(w), pointerHeight_(h)
{
}

bool WindowFit::takeSize(irr::core::dimension2d<irr::u32> size)
{
    if (size == laidOutFor_ || size.Width == 0 || size.Height == 0)
        return false;
    laidOutFor_ = size;
    scale_ = scaleFor(size);
    return true;
}

bool WindowFit::measurePointerIn(irr::s32 w, irr::s32 h)
{
    if (w == pointerWidth_ && h == pointerHeight_)
        return false;
    pointerWidth_ = w;
    pointerHeight_ = h;
    return true;
}

irr::core::vector3df WindowFit::pointerShare(irr::s32 x, irr::s32 y) const
{
    // Converted before dividing, as whole numbers would give 0 for nearly every place: x 400 in a
    // width of 800 gives 0.5.
    return irr::core::vector3df(static_cast<irr::f32>(x) / static_cast<irr::f32>(pointerWidth_),
                                static_cast<irr::f32>(y) / static_cast<irr::f32>(pointerHeight_), 0.0f);
}
