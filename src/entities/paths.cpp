/*
 * Builds two-point straight paths; the vertical one is a slanted path without drift.
 */
#include "entities/paths.h"

irr::core::array<irr::core::vector3df> slantedPath(const irr::core::vector3df &start, irr::f32 drift,
                                                   irr::f32 offset)
{
    irr::core::array<irr::core::vector3df> path;
    path.reallocate(3);
    path.push_back(start);
    // A negative offset leads down: from Y 1000, -1400 ends at -400.
    path.push_back(irr::core::vector3df(start.X + drift, start.Y + offset, start.Z));
    return path;
}

irr::core::array<irr::core::vector3df> verticalPath(const irr::core::vector3df &start, irr::f32 offset)
{
    return slantedPath(start, 0.0f, offset);
}
