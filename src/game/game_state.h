#pragma once

#include <irrlicht.h>

// The values of `Overlord::gameState`, the game's phase.
namespace gamestate
{

// The title menu, with the controls picture over it or not.
inline constexpr irr::s32 menu = 0;
// A game is played: the player's update runs.
inline constexpr irr::s32 playing = 1;
// The game-over picture. Where the score entered the high-score table, a name
// is typed over it first (`PendingEntry::enteringName`); then it stands two
// seconds from the loss of the last ship, and the menu comes back.
inline constexpr irr::s32 gameOver = 2;

} // namespace gamestate
