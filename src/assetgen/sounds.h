// The two sound effects.
#pragma once

#include "assetgen/asset.h"

namespace assetgen
{

Sound makeExplosionSound(); // explo01.wav: a short, punchy rock blast
Sound makeShipLostSound();  // youdie.wav: the fighter breaking up, about 1.5 s

} // namespace assetgen
