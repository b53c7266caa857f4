// The screen pictures: title, menu buttons, controls chart, game over, pause.
#pragma once

#include <string>

#include "assetgen/asset.h"
#include "assetgen/text.h"
#include "assets/picture_sizes.h"

namespace assetgen
{

constexpr int kTitleWidth = asset::titleSize.width, kTitleHeight = asset::titleSize.height;
constexpr int kControlsWidth = asset::controlsSize.width, kControlsHeight = asset::controlsSize.height;
constexpr int kGameOverWidth = asset::gameOverSize.width, kGameOverHeight = asset::gameOverSize.height;
// The HUD's pictures stand beside its numbers: as high as the engine makes
// a line of the game's font (DejaVu Sans at 13 px, in cells of 16 pixels and
// the marker row below them).
constexpr int kHudHeight = 17;
constexpr int kPausedWidth = asset::pausedSize.width, kPausedHeight = asset::pausedSize.height;

// Each picture is painted at `scale` times its size at 800 x 600 (the sizes
// above, at scale 1), every side rounded as asset::scaledSide rounds it.
Picture makeTitle(const FontFiles &fonts, float scale);
// A menu button of exactly the size of its GUI rectangle.
Picture makeButton(const FontFiles &fonts, const std::u32string &label, int width, int height, float scale);
Picture makeControls(const FontFiles &fonts, float scale);
Picture makeGameOver(const FontFiles &fonts, float scale);
// A HUD caption such as "SCORE", as high as the game's font cells, as wide as it needs.
Picture makeHudLabel(const FontFiles &fonts, const std::u32string &label, int height, float scale);
// The lettering with a line under it on how to go on and how to leave.
Picture makePaused(const FontFiles &fonts, float scale);

} // namespace assetgen
