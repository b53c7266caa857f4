#pragma once

#include <irrlicht.h>

// Whether two bodies touch, each swept from its previous to its current
// position as an axis-aligned box; z plays no part.
bool collidingBoxes(irr::core::vector3df position1, irr::core::vector3df oldPosition1, float width1,
                    float height1, irr::core::vector3df position2, irr::core::vector3df oldPosition2,
                    float width2, float height2);
