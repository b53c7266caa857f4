#pragma once

#include <irrlicht.h>

// The ways to play. Classic is the game as it always was, and the default.
// In Storm the rocks cross the field slantwise and the large ones split when
// shot, so that a ship holding fire in one place does not last.
enum class GameMode { classic, storm };

namespace storm
{

// How far a rock's path may end to either side of its start, as a share of
// the field's width.
constexpr irr::f32 reach = 0.4f;
// A rock whose size draw (0 to 1999) is above this splits in two when a shot
// destroys it: the middle of the range.
constexpr int splitAbove = 999;

} // namespace storm
