#pragma once

#include <irrlicht.h>

#include <vector>

// A body's outline on the field: the convex hull of its model's vertices,
// turned and scaled as its node is, seen along the view (z dropped), about
// the body's position. Counter-clockwise, without repeated points.
using Outline = std::vector<irr::core::vector2df>;

// The outline of the loaded model in file under turn (degrees) and scale;
// empty where the model cannot be loaded.
Outline modelOutline(const char *file, const irr::core::vector3df &turn, const irr::core::vector3df &scale);

// The convex hull of points (Andrew's monotone chain).
Outline convexHull(std::vector<irr::core::vector2df> points);

// Whether two outlines about the positions a and b overlap or touch
// (separating axes: convex shapes apart have an edge's normal between them).
bool outlinesTouch(const Outline &first, const irr::core::vector3df &a, const Outline &second,
                   const irr::core::vector3df &b);
