#pragma once

#include <irrlicht.h>

// A straight vertical path from start over offset units along Y, with room
// for the lead-in point that the animator set-up puts in front.
irr::core::array<irr::core::vector3df> verticalPath(const irr::core::vector3df &start, irr::f32 offset);
