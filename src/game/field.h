#pragma once

#include <irrlicht.h>

// The playing field at depth 0, where the ship flies: the controller's
// starting bounds (`Overlord::fieldMinX` and the others).
namespace field
{

inline constexpr irr::f32 minX = -350.0f;
inline constexpr irr::f32 maxX = 350.0f;
inline constexpr irr::f32 minY = 0.0f;
inline constexpr irr::f32 maxY = 500.0f;

} // namespace field
