#pragma once

#include <irrlicht.h>

// Storm's figures: the rocks cross the field slantwise and the large ones
// split when shot, so that a ship holding fire in one place does not last.
namespace storm
{

// How far a rock's path may end to either side of its start, as a share of
// the field's width.
constexpr irr::f32 reach = 0.6f;
// Rocks come this many times further apart than in Classic.
constexpr irr::f32 pace = 1.25f;
// The shortest flight of a rock across the field, in ms (Classic's: 5000).
constexpr unsigned shortestFlight = 4000;
// A rock shot this close to the ship (units between their places) does not
// split: its pieces would be on the ship before it could move.
constexpr irr::f32 splitClearance = 150.0f;
// The shield blinks for its last second.
constexpr irr::u32 shieldWarning = 1000;
// A rock whose size draw (0 to 1999) is above this splits in two when a shot
// destroys it: the middle of the range.
constexpr int splitAbove = 999;

// The figures a game plays Storm with: the ones above, unless a benchmark
// tries others.
struct Figures {
    irr::f32 reach = storm::reach;
    int splitAbove = storm::splitAbove;
    irr::f32 pace = storm::pace;
    unsigned shortestFlight = storm::shortestFlight;
    irr::f32 splitClearance = storm::splitClearance;
};

} // namespace storm
