// The GUI font picture in the layout of Irrlicht's bitmap font loader.
#pragma once

#include "assetgen/asset.h"
#include "assetgen/text.h"

namespace assetgen
{

// Marker colours of the sheet (A8R8G8B8). Glyph pixels are white with their
// coverage in alpha, so none of them can equal a marker.
constexpr uint32_t kFontTopLeftMarker = 0xFFFF00FFu;
constexpr uint32_t kFontLowerRightMarker = 0xFF00FFFFu;
constexpr uint32_t kFontBackground = 0x00000000u;

// step: the interface's scale the sheet is for; 1 is the 800 x 600 size.
Picture makeFontSheet(const FontFiles &fonts, float step = 1.0f);

} // namespace assetgen
