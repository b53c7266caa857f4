#pragma once

#include <irrlicht.h>

// The screens' buttons and controls, by the ids the screens give them and
// the input receiver reads from their clicks.
inline constexpr irr::s32 quitButtonId = 101;
inline constexpr irr::s32 newGameButtonId = 102;
inline constexpr irr::s32 controlsButtonId = 103;
inline constexpr irr::s32 stormButtonId = 105;
inline constexpr irr::s32 optionsButtonId = 106;

// The options screen.
inline constexpr irr::s32 soundVolumeId = 110;
inline constexpr irr::s32 musicVolumeId = 111;
inline constexpr irr::s32 windowModeId = 112;
inline constexpr irr::s32 windowSizeId = 113;
inline constexpr irr::s32 rendererId = 114;
inline constexpr irr::s32 backButtonId = 115;

// The pause menu.
inline constexpr irr::s32 resumeButtonId = 120;
inline constexpr irr::s32 pauseOptionsButtonId = 121;
inline constexpr irr::s32 quitToMenuButtonId = 122;

// The menu's table: row N of the shown table, for watching its replay.
inline constexpr irr::s32 replayRowFirstId = 130;
inline constexpr irr::s32 replayRowLastId = 139;
