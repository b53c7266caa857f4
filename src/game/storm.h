#pragma once

#include "game/modes.h"
#include "game/storm_figures.h"

#include <irrlicht.h>

// Storm's rules, for its row of the table of modes (modes.h).
namespace storm
{

void spawn(Overlord &game, unsigned now);
irr::f32 paceOf(const Overlord &game);
bool splits(const Overlord &game, const Asteroid &rock, const irr::core::vector3df &at);
void breakUp(Overlord &game, const BrokenRock &broken, unsigned now);
bool hits(const Overlord &game, Asteroid &rock);

// A sideways drift for a rock at x that keeps its path's end inside the
// field: to either side (side 0), or only left (-1) or right (+1).
irr::f32 drift(const Overlord &game, irr::f32 x, int side);
// Whether a path from (x, 900) with that drift comes down across the place
// a new ship starts at.
bool crossesStartPlace(irr::f32 x, irr::f32 drift);

} // namespace storm
