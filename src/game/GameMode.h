#pragma once

#include <irrlicht.h>

#include <cstddef>

// The ways to play. Classic, the default, drops the rocks from above the field,
// and they do not split when shot.
// In Storm the rocks cross the field slantwise and the large ones split when
// shot, so that a ship holding fire in one place does not last.
enum class GameMode { classic, storm };

// Every mode in the enum's order, for what is kept once per mode.
constexpr GameMode gameModes[] = {GameMode::classic, GameMode::storm};
constexpr std::size_t modeCount = sizeof(gameModes) / sizeof(gameModes[0]);
constexpr std::size_t modeIndex(GameMode mode)
{
    return static_cast<std::size_t>(mode);
}
// Each mode's name in the player's files: its high-score table's and the
// start of its replays' names. The first mode's table stands at the top of
// the table file, the others' in a <table mode="name"> each.
constexpr const char *modeNames[modeCount] = {"classic", "storm"};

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

} // namespace storm
