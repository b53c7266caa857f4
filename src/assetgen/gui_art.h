// The screen pictures: title, menu buttons, controls chart, game over.
#pragma once

#include <string>

#include "assetgen/asset.h"
#include "assetgen/text.h"

namespace assetgen
{

constexpr int kTitleWidth = 360, kTitleHeight = 120;
constexpr int kControlsWidth = 304, kControlsHeight = 340;
constexpr int kGameOverWidth = 300, kGameOverHeight = 120;

Picture makeTitle(const FontFiles &fonts);
// A menu button of exactly the size of its GUI rectangle.
Picture makeButton(const FontFiles &fonts, const std::u32string &label, int width, int height);
Picture makeControls(const FontFiles &fonts);
Picture makeGameOver(const FontFiles &fonts);

} // namespace assetgen
