// Procedural textures of the shots, rocks, background, shield and particles.
#pragma once

#include "assetgen/asset.h"

namespace assetgen
{

Picture makeShotTexture();     // sprites/blueshot2.png
Picture makeRockTexture();     // rocks/rock.jpg, tiles seamlessly
Picture makeStarTexture();     // backgrounds/star.tga
Picture makeNebulaTexture();   // backgrounds/clouds1.png, 16:10
Picture makeShieldTexture();   // models/shield.tga
Picture makeSparkTexture();    // sprites/scatter.png
Picture makeFireballTexture(); // sprites/explodeheat.tga
Picture makeRaptorSkin();      // models/raptor.tga

} // namespace assetgen
