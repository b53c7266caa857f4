// The program's icon for desktop menus: the fighter seen from above, cut out
// of its own skin, over a nebula of the game's background.
#pragma once

#include "assetgen/asset.h"

namespace assetgen
{

// A square picture `size` pixels wide, with alpha outside its rounded corners.
Picture makeIcon(int size);

// The HUD's small fighter beside the ships left: nose up, `height` pixels
// high and as wide as the plan is, on transparent ground with a dark rim so
// that it reads over the stars (a pixel wide at scale 1, `scale` pixels larger).
Picture makeHudShip(int height, float scale);

} // namespace assetgen
