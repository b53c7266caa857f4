#pragma once

#include <irrlicht.h>

// The interface's pictures at the interface's scale: the one painted for the
// scale where there is one, else the largest painted one resampled to the
// size the scale gives it. A missing or unusable file gives no picture.
namespace pictures
{

irr::video::ITexture *load(const char *file, irr::f32 scale);
// An image element of the picture, its top-left corner at place (in its
// parent, where it has one).
irr::gui::IGUIImage *add(const char *file, irr::core::position2d<irr::s32> place, irr::f32 scale,
                         irr::gui::IGUIElement *parent = nullptr);
// A picture already up, at another scale: its element as large as the new
// picture, its top-left corner where it was. Nothing where there is no image.
void rescale(irr::gui::IGUIImage *image, const char *file, irr::f32 scale);
// A button drawn as its picture alone, transparent where the picture is.
void dress(irr::gui::IGUIButton *button, const char *file, irr::f32 scale);
// Once every picture up holds its version for keptScale: the ones resampled
// for other scales are let go.
void forgetOtherScales(irr::f32 keptScale);

} // namespace pictures
