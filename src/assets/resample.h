#pragma once

#include <irrlicht.h>

// A copy of a 32-bit picture at another size, each pixel blended from the
// four nearest (bilinear, in premultiplied alpha so that no dark fringe
// creeps in from transparent neighbours): smooth edges where a larger
// picture of its own is missing, never the blocks of a repeated pixel.
// Made for enlarging; the caller drops the result.
irr::video::IImage *resampled(irr::video::IVideoDriver *driver, irr::video::IImage *source,
                              const irr::core::dimension2d<irr::u32> &size);
