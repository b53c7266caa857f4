/*
 * Turns positions and sizes into axis-aligned boxes and leaves the comparison to touching(). Each
 * box carries an unplaced flag, which makes touching() answer false.
 */
#include "entities/collision.h"

#include <algorithm>

namespace
{

// The engine's vector equality tolerance: a body exactly at the origin has
// not been placed yet, so it touches nothing.
bool atOrigin(const irr::core::vector3df &p)
{
    return p.equals(irr::core::vector3df(0.0f, 0.0f, 0.0f));
}

} // namespace

SweptBox sweptBox(irr::core::vector3df position, irr::core::vector3df oldPosition, float width, float height)
{
    const float halfWidth = width / 2.0f;
    const float halfHeight = height / 2.0f;
    // The box spans both positions: a body of width 10 going from x = 0 to x = 30 gets left -5 and
    // right 35, so it cannot jump over another between two updates.
    return {std::min(position.X, oldPosition.X) - halfWidth, std::max(position.X, oldPosition.X) + halfWidth,
            std::min(position.Y, oldPosition.Y) - halfHeight,
            std::max(position.Y, oldPosition.Y) + halfHeight, atOrigin(position) || atOrigin(oldPosition)};
}

SweptBox placedBox(irr::core::vector3df position, float width, float height)
{
    SweptBox box = sweptBox(position, position, width, height);
    // sweptBox() has set the flag if the position is the origin, so it must be cleared afterwards.
    box.unplaced = false;
    return box;
}

bool collidingBoxes(irr::core::vector3df position1, irr::core::vector3df oldPosition1, float width1,
                    float height1, irr::core::vector3df position2, irr::core::vector3df oldPosition2,
                    float width2, float height2)
{
    return touching(sweptBox(position1, oldPosition1, width1, height1),
                    sweptBox(position2, oldPosition2, width2, height2));
}
