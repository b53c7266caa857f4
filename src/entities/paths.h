#pragma once

#include <irrlicht.h>

// A straight path from start over offset units along Y, with room for the
// lead-in point that the animator set-up puts in front.
irr::core::array<irr::core::vector3df> verticalPath(const irr::core::vector3df &start, irr::f32 offset);

// The same, with the end shifted sideways by drift units along X.
irr::core::array<irr::core::vector3df> slantedPath(const irr::core::vector3df &start, irr::f32 drift,
                                                   irr::f32 offset);
