// The game's models: the player's fighter and four rocks.
#pragma once

#include "assetgen/mesh.h"

namespace assetgen
{

// About 50 units across and 50 long, nose at +y, back at +z; drawn turned
// by (0, 180, 0) it points up the screen with its back to the camera.
Mesh makeRaptor();
// Rock k (0..3): a lumpy stone about 20 units across.
Mesh makeRock(int k);

} // namespace assetgen
