#pragma once

#include <irrlicht.h>

// The title menu's buttons, by the ids the screens give them and the input
// receiver reads from their clicks.
inline constexpr irr::s32 quitButtonId = 101;
inline constexpr irr::s32 newGameButtonId = 102;
inline constexpr irr::s32 controlsButtonId = 103;
inline constexpr irr::s32 stormButtonId = 105;
