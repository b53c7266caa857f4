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

struct Box {
    float left, right, bottom, top;
};

Box sweptBox(const irr::core::vector3df &now, const irr::core::vector3df &before, float halfWidth,
             float halfHeight)
{
    return {std::min(now.X, before.X) - halfWidth, std::max(now.X, before.X) + halfWidth,
            std::min(now.Y, before.Y) - halfHeight, std::max(now.Y, before.Y) + halfHeight};
}

} // namespace

bool collidingBoxes(irr::core::vector3df position1, irr::core::vector3df oldPosition1, float width1,
                    float height1, irr::core::vector3df position2, irr::core::vector3df oldPosition2,
                    float width2, float height2)
{
    if (atOrigin(position1) || atOrigin(oldPosition1) || atOrigin(position2) || atOrigin(oldPosition2))
        return false;
    const Box a = sweptBox(position1, oldPosition1, width1 / 2.0f, height1 / 2.0f);
    const Box b = sweptBox(position2, oldPosition2, width2 / 2.0f, height2 / 2.0f);
    return b.right >= a.left && b.left <= a.right && b.top >= a.bottom && b.bottom <= a.top;
}
