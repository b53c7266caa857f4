#pragma once

#include <irrlicht.h>

// Whether two bodies touch, each swept from its previous to its current
// position as an axis-aligned box; z plays no part.
bool collidingBoxes(irr::core::vector3df position1, irr::core::vector3df oldPosition1, float width1,
                    float height1, irr::core::vector3df position2, irr::core::vector3df oldPosition2,
                    float width2, float height2);

// The same test in two steps, for a body tested against many others: its
// swept box made once, then compared with each of theirs.
struct SweptBox {
    float left, right, bottom, top;
    // A position at the origin: the body has not been placed and touches nothing.
    bool unplaced;
};
SweptBox sweptBox(irr::core::vector3df position, irr::core::vector3df oldPosition, float width, float height);
// The box of a body that is always placed, at rest: a live ship is somewhere
// on the field, the origin included.
SweptBox placedBox(irr::core::vector3df position, float width, float height);

// Edges that meet count as touching.
inline bool touching(const SweptBox &a, const SweptBox &b)
{
    if (a.unplaced || b.unplaced)
        return false;
    return b.right >= a.left && b.left <= a.right && b.top >= a.bottom && b.bottom <= a.top;
}
